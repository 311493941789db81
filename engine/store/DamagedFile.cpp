#include "engine/store/DamagedFile.h"

#include <array>
#include <ctime>
#include <string>

namespace stripes {
namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// A name that neither the file nor any companion would overwrite.
std::filesystem::path freeName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = present(candidate);
        for (const char* c : kCompanions)
            taken = taken || present(candidate + c);
        if (!taken)
            return candidate;
    }
}

}  // namespace

std::optional<std::filesystem::path> DamagedFile::moveAside(const std::filesystem::path& file) {
    const std::filesystem::path target = freeName(file);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec)
        return std::nullopt;
    // A stale log left beside a fresh file would be replayed into it, so the companions must go
    // with the file they belong to.
    for (const char* c : kCompanions) {
        std::filesystem::path companion = file.string() + c;
        if (present(companion))
            std::filesystem::rename(companion, target.string() + c, ec);
    }
    return target;
}

}  // namespace stripes

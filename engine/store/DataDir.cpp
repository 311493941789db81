#include "engine/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace stripes {
namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // A service or a bare login shell may run without HOME; the password database still knows.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path defaultDataDir() {
    // The base directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "stripes";
    }
    return homeDir() / ".local" / "share" / "stripes";
}

std::filesystem::path prefsFileIn(const std::filesystem::path& dataDir) {
    return dataDir / kPrefsFileName;
}

}  // namespace stripes

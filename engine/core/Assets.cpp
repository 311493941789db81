/*
 * Vets file names that come from data and searches for the data folder. file() builds a path only
 * from a name that isFileName() accepts.
 */
#include "engine/core/Assets.h"

#include <cstdlib>

#include "engine/core/LoadContext.h"

namespace stripes {

bool Assets::isFileName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set; read as a plain C string, it would end after
    // the backslash.
    if (name.empty() || name.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos)
        return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view word = name.substr(start, slash - start);
        // An empty word catches a leading slash, a trailing one and a doubled one: "/a" splits
        // into "" and "a".
        if (word.empty() || word == "." || word == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

std::filesystem::path Assets::file(const std::filesystem::path& folder, const std::string& name,
                                   std::string_view extension, const std::string& source) {
    if (!isFileName(name)) {
        throw SceneError(source + ": \"" + name + "\" is not a file name inside the assets folder");
    }
    return folder / (name + std::string(extension));
}

std::filesystem::path Assets::locate(const std::filesystem::path& executable,
                                     const std::filesystem::path& configured) {
    // An empty variable counts as unset; a set one is taken without checking for data there.
    if (const char* env = std::getenv("STRIPES_ASSETS"); env && *env)
        return env;
    // With an error code, a failed file system query does not throw, and the search goes on.
    std::error_code ec;
    auto isAssets = [&ec](const std::filesystem::path& dir) {
        return std::filesystem::exists(dir / "scenes" / "build.json", ec);
    };
    auto dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
    for (int up = 0; up < 6 && !dir.empty(); ++up) {
        for (const auto& candidate : {dir / "assets", dir / kInstalledAssets}) {
            if (isAssets(candidate))
                return candidate;
        }
        // The root is its own parent, so climbing further would only test it again.
        if (dir == dir.parent_path())
            break;
        dir = dir.parent_path();
    }
    if (!configured.empty() && isAssets(configured))
        return configured;
    return "assets";
}

}  // namespace stripes

#include "engine/core/Assets.h"

#include <cstdlib>

namespace stripes {

std::filesystem::path Assets::locate(const std::filesystem::path& executable,
                                     const std::filesystem::path& configured) {
    if (const char* env = std::getenv("STRIPES_ASSETS"); env && *env)
        return env;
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
        if (dir == dir.parent_path())
            break;
        dir = dir.parent_path();
    }
    if (!configured.empty() && isAssets(configured))
        return configured;
    return "assets";
}

}  // namespace stripes

#include "engine/core/Assets.h"

#include <cstdlib>

namespace stripes {

std::filesystem::path Assets::locate(const std::filesystem::path& executable) {
    if (const char* env = std::getenv("STRIPES_ASSETS"); env && *env)
        return env;
    std::error_code ec;
    auto dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
    for (int up = 0; up < 6 && !dir.empty(); ++up) {
        if (std::filesystem::exists(dir / "assets" / "scenes" / "build.json", ec)) {
            return dir / "assets";
        }
        if (dir == dir.parent_path())
            break;
        dir = dir.parent_path();
    }
    return "assets";
}

}  // namespace stripes

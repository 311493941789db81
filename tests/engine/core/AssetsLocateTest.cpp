// Where the game finds its data: in the tree it was built in, beside an installed game, or in
// the source tree a build folder elsewhere was configured from.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/core/Assets.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

namespace fs = std::filesystem;

void makeAssets(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    test::writeText(dir / "scenes" / "build.json", "[]");
}

struct Layout {
    const char* name;
    const char* assets;      // where the data is, below the temporary folder ("" for nowhere)
    const char* executable;  // where the game is
    const char* configured;  // what the build was configured with
    const char* found;       // what locate() answers ("assets": the working folder's)
};

TEST(AssetsLocate, FindsTheDataOfEachWayTheGameIsBuiltOrInstalled) {
    const Layout layouts[] = {
        {"build folder in the tree", "src/assets", "src/build/check/app/stripes", "", "src/assets"},
        {"installed", "prefix/share/stripes/assets", "prefix/bin/stripes", "src/assets",
         "prefix/share/stripes/assets"},
        {"build folder elsewhere", "src/assets", "elsewhere/app/stripes", "src/assets",
         "src/assets"},
        {"configured tree gone", "", "elsewhere/app/stripes", "src/assets", "assets"},
    };
    // The test run itself points the game at the tree's data.
    const char* fromEnvironment = getenv("STRIPES_ASSETS");
    const std::optional<std::string> saved =
        fromEnvironment ? std::optional<std::string>(fromEnvironment) : std::nullopt;
    unsetenv("STRIPES_ASSETS");
    for (const Layout& l : layouts) {
        test::ScratchDir root{"assets"};
        if (*l.assets)
            makeAssets(root / l.assets);
        fs::create_directories((root / l.executable).parent_path());
        test::writeText(root / l.executable, "");
        const fs::path configured = *l.configured ? root / l.configured : fs::path();
        const fs::path expected = std::string(l.found) == "assets" ? "assets" : root / l.found;
        EXPECT_EQ(Assets::locate(root / l.executable, configured), expected) << l.name;
    }
    if (saved)
        setenv("STRIPES_ASSETS", saved->c_str(), 1);
    EXPECT_EQ(Assets::locate("/nowhere/stripes"), fs::path(saved ? *saved : "assets"));
}

}  // namespace
}  // namespace stripes

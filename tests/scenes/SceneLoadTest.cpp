// The scene files load as the game loads them: every reference resolves, every button names
// an operation that its target has, and nothing complains once the screen or level starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/GameRun.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;

// The native-ad panel logs its request and display as warnings by design; anything else
// warned is a gap in the scene data.
std::vector<std::string> complaints(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
        if (line.level == LogLevel::Warning && line.text != "Request AD" && line.text != "Ad Load")
            out.push_back(line.text);
    }
    return out;
}

TEST(SceneFiles, TheBuildOrderIsTheFourScreensOfThePath) {
    GameRun game;
    const BuildOrder& order = game.scenes().buildOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.name(0), "MainMenu");
    EXPECT_EQ(order.name(1), "LevelSelection");
    EXPECT_EQ(order.name(2), "BusSelection");
    EXPECT_EQ(order.name(3), "Gameplay");
}

TEST(SceneFiles, EveryMenuLoadsWiredAndStartsWithoutComplaint) {
    for (const char* scene : {"MainMenu", "LevelSelection", "BusSelection"}) {
        GameRun game;
        LogCapture log;
        // The load refuses a button, animation event or tween completion that reaches nothing.
        ASSERT_NO_THROW(game.loadThroughMenu(scene)) << scene;
        game.run(2.f);
        EXPECT_THAT(complaints(log), ::testing::IsEmpty()) << scene;
    }
}

// Each level wakes its own characters and objects when play starts, and they check their
// scene data then: every level is started here.
TEST(SceneFiles, EveryLevelStartsWiredAndWithoutComplaint) {
    for (int level = 1; level <= 10; ++level) {
        GameRun game;
        LogCapture log;
        ASSERT_NO_THROW(game.loadLevel(level)) << "level " << level;
        game.press("OkButtonSetup");
        if (level == 3)
            game.press("ActiveControlsDirect");
        game.run(2.f);
        EXPECT_THAT(complaints(log), ::testing::IsEmpty()) << "level " << level;
        for (int other = 1; other <= 10; ++other) {
            EXPECT_EQ(game.shown("LevelObjectives/Level" + std::to_string(other)), other == level)
                << "level " << level << " shows the content of level " << other;
        }
    }
}

// A scene file is edited by hand: a reference to nothing stops the load, naming the file,
// the object and the field.
TEST(SceneFiles, ADanglingReferenceNamesFileObjectAndField) {
    namespace fs = std::filesystem;
    const ScratchDir scratch("scenes-broken");
    const fs::path copy = scratch / "assets";
    fs::copy(assetsRoot(), copy, fs::copy_options::recursive);
    const fs::path file = copy / "scenes" / "Gameplay.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string scene = text.str();
    const std::string wired = "\"Controls\": \"Canvas/HUD/Controls\"";
    ASSERT_NE(scene.find(wired), std::string::npos);
    scene.replace(scene.find(wired), wired.size(), "\"Controls\": \"Canvas/HUD/Gone\"");
    std::ofstream(file) << scene;

    Log::setStderr(false);
    Options options;
    options.headless = true;
    options.dataDir = (copy / "data").string();
    options.assetsDir = copy.string();
    std::string message;
    {
        Runtime runtime(options);
        try {
            runtime.scenes().loadNow(3);
        } catch (const SceneError& e) {
            message = e.what();
        }
    }
    EXPECT_THAT(message, HasSubstr("Gameplay.json"));
    EXPECT_THAT(message, HasSubstr("object \"Tiger\""));
    EXPECT_THAT(message, HasSubstr("ThirdPersonUserControl.Controls"));
    EXPECT_THAT(message, HasSubstr("Canvas/HUD/Gone"));
}

}  // namespace
}  // namespace stripes::test

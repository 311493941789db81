// Every button of the three menu screens reaches an operation registered by name, and a
// screen whose scene data misses a field names it.
#include "engine/core/LoadContext.h"
#include "engine/core/SentName.h"
#include "game/frontend/BusSelectionScriptNew.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/MainMenuScriptNew.h"
#include "game/frontend/SoundManager.h"
#include "tests/game/frontend/FrontendWorld.h"

namespace stripes::test {
namespace {

// Checks from two sides how scene data and screen code fit together. One test runs the sent-name
// check over the root objects of each menu screen; the other puts each behaviour on an object with
// nothing wired and compares its warnings with a full list. Whole lists are compared, so wording,
// number and order all count, and a new or moved warning means changing the list here.
class ScreenBindings : public FrontendWorld {
  protected:
    // The warnings of a screen behaviour alone on a bare object, through its first frame.
    template <class Screen>
    std::vector<std::string> warningsOfABare() {
        // Listening starts before the object exists, so warnings from adding, awakening and the
        // first frame are all caught.
        LogCapture log;
        Object& bare = world.create("Bare");
        bare.add<Screen>();
        world.awaken(bare);
        frames(1);
        std::vector<std::string> out;
        for (auto& line : log.lines()) {
            if (line.level == LogLevel::Warning)
                out.push_back(line.text);
        }
        return out;
    }
};

TEST_F(ScreenBindings, EveryMenuButtonIsBoundToARegisteredOperation) {
    // Called here and not in a shared SetUp, because the other test needs no started run, only
    // bare objects.
    start();
    for (int scene : {kMainMenu, kLevelSelection, kBusSelection}) {
        open(scene);
        SCOPED_TRACE(screen());
        for (auto& root : world.roots()) {
            LoadContext ctx(world, screen());
            // A bad name is reported by an exception. EXPECT_NO_THROW records it and lets the loop
            // go on to the remaining roots and screens.
            EXPECT_NO_THROW(checkSentNames(*root, ctx));
        }
    }
}

TEST_F(ScreenBindings, AScreenMissingItsSceneDataNamesEachField) {
    const auto unwired = [](const std::string& owner, const std::vector<std::string>& fields) {
        std::vector<std::string> lines;
        for (const std::string& f : fields)
            lines.push_back(owner + ": " + f + " is not wired in the scene");
        return lines;
    };
    EXPECT_EQ(warningsOfABare<MainMenuScriptNew>(),
              unwired("MainMenuScriptNew", {"MainMenuButtons", "RateUsDialog", "ExitDialog",
                                            "settingbar (with an animation player)"}));
    // With nothing stored, level 1 still counts as unlocked, so the lack of buttons brings a third
    // warning: 1 unlocked against 0 buttons.
    std::vector<std::string> levels = unwired("LevelSelectionScript", {"loading"});
    levels.push_back("LevelSelectionScript: no active \"Levels\" object; no level buttons");
    levels.push_back("LevelSelectionScript: 1 levels unlocked but only 0 level buttons");
    EXPECT_EQ(warningsOfABare<LevelSelectionScript>(), levels);
    EXPECT_EQ(warningsOfABare<BusSelectionScriptNew>(),
              unwired("BusSelectionScriptNew",
                      {"cashText", "BuyButton", "Locked", "BusPriceText", "BuyDialog",
                       "NotEnoughCashDialog", "leftButton", "rightButton", "VideoButton",
                       "busPrices (three prices)", "dogbody", "dogTextures (four textures)"}));
    EXPECT_EQ(warningsOfABare<SoundManager>(),
              (std::vector<std::string>{
                  "SoundManager: no audio source on its own object for the menu music",
                  "SoundManager: GP (the gameplay music) is not wired in the scene"}));
}

}  // namespace
}  // namespace stripes::test

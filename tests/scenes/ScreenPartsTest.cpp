// The parts of the screens that change as a player goes: the count towards the goal and the
// control hints on the HUD, the loading screen's bar, the shop's name for the tiger shown, and
// the dimming under a dialog that slides in, and the read ahead behind the loading screens.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/tweens.h"
#include "game/level/GameConstant.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

// Each test drives a whole game through GameRun: it enters a scene, presses buttons by the name of
// their handler, lets game time run, then reads the widgets found by their scene path. The HUD
// tests share play() to get into a level, while the others go in through the menu or load a level
// directly. What is read depends on how much time has run since the press, so the lengths given to
// run() belong to the checks that follow them.
constexpr const char* kControls = "Canvas/HUD/Controls/";

// A disabled text may still hold words, so the enabled flag is read first and "(hidden)" stands
// for the disabled state. One string comparison then covers both whether the count shows and what
// it says.
std::string goalText(GameRun& game) {
    const Text* text = game.at(std::string(kControls) + "GoalCounter/Count").get<Text>();
    return text->enabled() ? text->text : "(hidden)";
}

void play(GameRun& game, int level) {
    game.loadLevel(level);
    game.run(1.2f);
    game.press("OkButtonSetup");
    // Level 3 alone takes a second press after the setup's OK button. The short run that follows
    // lets the HUD catch up before it is read.
    if (level == 3)
        game.press("ActiveControlsDirect");
    game.run(0.2f);
}

TEST(Hud, CountsTowardsEachLevelsGoal) {
    const struct {
        int level;
        const char* before;
    } cases[] = {{1, "Deer 0 / 2"}, {2, "(hidden)"},       {3, "(hidden)"},
                 {4, "Meat 0 / 3"}, {5, "Poachers 0 / 2"}, {9, "Buffalo 0 / 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Each level gets a new game, so that no case starts from the HUD another has left behind.
        GameRun game;
        play(game, c.level);
        EXPECT_EQ(goalText(game), c.before);
    }
    GameRun game;
    play(game, 6);
    // Setting the counter directly stands in for kills, and one frame must be enough for the text
    // to follow. With a goal of 3, a counter of 2 reads "2 / 3", while 5 is held at "3 / 3".
    GameConstant::animaldeadcounter = 2;
    game.frame();
    EXPECT_EQ(goalText(game), "Boar 2 / 3");
    GameConstant::animaldeadcounter = 5;
    game.frame();
    EXPECT_EQ(goalText(game), "Boar 3 / 3") << "never past the goal";
}

TEST(Hud, HintsAtTheKeysOnADesktopAndAtTheTouchControlsOnAPhonesFirstLevel) {
    const struct {
        const char* platform;
        int level;
        bool keys, touch;
    } cases[] = {{"desktop", 1, true, false},
                 {"desktop", 2, true, false},
                 {"android", 1, false, true},
                 {"android", 2, false, false},
                 {"iphone", 1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " level " + std::to_string(c.level));
        // The platform is given when the game is built, so each row needs its own game. The
        // android rows show that the touch hint goes after level 1 and that the key hint does not
        // take its place.
        GameRun game(c.platform);
        play(game, c.level);
        EXPECT_EQ(game.shown(std::string(kControls) + "KeysHint"), c.keys);
        EXPECT_EQ(game.shown(std::string(kControls) + "TouchHint"), c.touch);
    }
}

TEST(LoadingScreen, SaysSoAndFillsItsBarOverTheWait) {
    GameRun game;
    game.loadThroughMenu("LevelSelection");
    game.run(1.f);
    // Both pointers are taken before the press and read only ahead of the change to BusSelection,
    // while the scene that owns them is still there.
    const Image* screen = game.at("Canvas/Loading").get<Image>();
    const LoadingBar* bar = game.at("Canvas/Loading/Bar/Fill").get<LoadingBar>();
    EXPECT_FALSE(screen->enabled());
    EXPECT_EQ(bar->fraction(), 0.f);
    game.press("LevelButtonClicked", 0);
    game.run(2.f);
    ASSERT_TRUE(screen->enabled());
    // Two of the four seconds have run, so the bar should stand at 2 / 4 = 0.5. The tolerance of
    // 0.05 allows 0.2 seconds either way.
    EXPECT_NEAR(bar->fraction(), 0.5f, 0.05f) << "half way through the four seconds";
    EXPECT_EQ(game.at("Canvas/Loading/Message").get<Text>()->text, "Loading\u2026");
    // About two seconds of the wait are left, so a limit of three leaves one to spare.
    ASSERT_TRUE(game.runUntil([&] { return game.activeScene() == "BusSelection"; }, 3.f));
}

// While a loading screen shows, the scene after it is read on a worker thread, so that its
// load only builds it.
TEST(LoadingScreen, ReadsTheSceneAfterItAheadWhileItShows) {
    struct Case {
        std::string screen, button;
        // Empty for a button whose handler takes no argument. An empty value differs from 0, which
        // is what the level button is given here.
        std::optional<int> argument;
        std::string next;
    };
    for (const Case& c : {Case{"LevelSelection", "LevelButtonClicked", 0, "BusSelection"},
                          Case{"BusSelection", "SelectButtonClicked", {}, "Gameplay"}}) {
        GameRun game;
        game.loadThroughMenu(c.screen);
        game.run(0.5f);
        // The scenes are asked about by their place in the build order, so the name must be listed
        // there: the result is used without a test for an empty one.
        const int next = *game.scenes().buildOrder().indexOf(c.next);
        EXPECT_FALSE(game.scenes().prepared(next)) << c.screen;
        game.press(c.button, c.argument);
        // A guard against a hang, not a measure of speed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // This waits in real time and runs no game frames, so only the worker can make progress.
        // That is why the old scene must still be active afterwards; the change comes once
        // runUntil lets game time go on.
        while (!game.scenes().prepared(next) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(game.scenes().prepared(next)) << c.screen;
        EXPECT_EQ(game.activeScene(), c.screen) << "the load itself comes after the wait";
        EXPECT_TRUE(game.runUntil([&] { return game.activeScene() == c.next; }, 5.f)) << c.screen;
    }
}

TEST(TigerShop, NamesTheTigerOnShow) {
    GameRun game;
    game.loadThroughMenu("BusSelection");
    game.run(0.5f);
    // Gives the number of the panel shown only if exactly one is. Otherwise it gives minus the
    // count, so none yields 0 and two yield -2, and neither can be mistaken for an expected 1 to
    // 4.
    auto shownInfo = [&] {
        int shown = 0, which = 0;
        for (int n = 1; n <= 4; ++n) {
            if (game.shown("Canvas/TigerInfo/TigerInfo" + std::to_string(n))) {
                ++shown;
                which = n;
            }
        }
        return shown == 1 ? which : -shown;
    };
    EXPECT_EQ(shownInfo(), 1);
    game.press("RightButtonClicked");
    EXPECT_EQ(shownInfo(), 2);
    game.press("RightButtonClicked");
    game.press("RightButtonClicked");
    EXPECT_EQ(shownInfo(), 4);
    game.press("LeftButtonClicked");
    EXPECT_EQ(shownInfo(), 3);
    // Differing names show that the panels have texts of their own, which the panel numbers alone
    // would not prove.
    EXPECT_NE(game.at("Canvas/TigerInfo/TigerInfo3/Name").get<Text>()->text,
              game.at("Canvas/TigerInfo/TigerInfo1/Name").get<Text>()->text);
}

// While a dialog's panel slides in, its dimming lies over the whole screen, fading in, so no
// dark band travels down with the panel; at rest the panel is in place and the screen dimmed.
TEST(Dialogs, WhileAPanelSlidesInTheWholeScreenDimsByDegrees) {
    for (const char* scene : {"MainMenu", "Gameplay"}) {
        GameRun game;
        if (std::string(scene) == "Gameplay")
            game.loadLevel(1);
        else
            game.loadThroughMenu(scene);
        game.run(1.5f);
        std::vector<Object*> dialogs;
        for (Object* o : game.everyObject()) {
            Object* panel = o->findChild("Panel");
            // The tween may sit on the panel or on the dialog that holds it, and either counts as
            // sliding.
            const bool slides = panel && (panel->get<tweens>() || o->get<tweens>());
            // Only dialogs closed at this moment are taken, since the loop below opens each one
            // itself to watch its slide from the start.
            if (slides && o->findChild("Blocker") && !o->activeSelf())
                dialogs.push_back(o);
        }
        // Without a minimum, a scene where the search found nothing would pass with no dialog
        // looked at.
        ASSERT_GE(dialogs.size(), 2u) << scene;
        for (Object* dialog : dialogs) {
            // The second size is wider for the same height, so a dimming laid out for 1280 across
            // would leave 280 uncovered.
            for (const Vec2 screen : {Vec2(1280.f, 720.f), Vec2(1560.f, 720.f)}) {
                SCOPED_TRACE(dialog->path() + " at " + std::to_string(int(screen.x)));
                game.world().service<Input>()->setScreenSize(int(screen.x), int(screen.y));
                UiRect& dim = *dialog->findChild("Blocker")->get<UiRect>();
                UiRect& panel = *dialog->findChild("Panel")->get<UiRect>();
                dialog->setActive(true);
                // Starting from zero, the first reading at 0.1 seconds must already show some
                // dimming, and each of the next three must be darker than the one before, up to
                // 0.4 seconds.
                float alpha = 0.f;
                for (int step = 0; step < 4; ++step) {
                    game.run(0.1f);
                    const ScreenRect r = dim.screenRect();
                    EXPECT_EQ(r.min, Vec2(0.f));
                    EXPECT_EQ(r.max, screen) << "the dimming covers the screen";
                    const float now = dim.object().get<Image>()->color.a;
                    EXPECT_GT(now, alpha) << "and darkens at " << step;
                    alpha = now;
                }
                // Taken 0.4 seconds into the slide and compared with the place a second later. A
                // panel that appeared at its resting place at once would show no distance.
                const Vec2 sliding = panel.screenRect().centre();
                game.run(1.f);
                EXPECT_GT(glm::distance(sliding, panel.screenRect().centre()), 20.f)
                    << "the panel was on its way";
                EXPECT_FLOAT_EQ(dim.object().get<Image>()->color.a, 0.55f);
                // Closing the dialog lets the next screen size open it afresh, and keeps it from
                // lying over the next dialog.
                dialog->setActive(false);
            }
        }
    }
}

}  // namespace
}  // namespace stripes::test

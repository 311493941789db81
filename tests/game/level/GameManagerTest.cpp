/*
 * Plays levels from their start to their end and checks what they leave behind: saved keys,
 * dialogs and images, analytics events, log lines, the time scale and the active scene. The usual
 * order is to write the prefs, call buildLevel, run one frame so that the manager starts, and then
 * press a button or end the level. The final results of an ending are read after more than 3.5 s,
 * when its dialog has opened. GameConstant::animaldeadcounter is static and outlives each world,
 * so the tests that check it set it to a nonzero value first.
 */
#include <climits>

#include "LevelFixture.h"
#include "game/level/GameConstant.h"
#include "game/level/GameEndingCalled.h"

namespace stripes::test {
namespace {

// Stored values 1 to 4 pick the tiger of that number. Anything else, such as 0, 9 or -2, falls
// back to tiger 1 and logs a warning that names the key. A key never written reads as 0 and so
// takes the same path.
TEST(LevelFlow, ShowsTheSelectedTigerOnly) {
    struct Case {
        int stored;
        int shown;
        bool warned;
    };
    constexpr int kNeverWritten = INT_MIN;  // read with its default, 0
    for (Case c : {Case{3, 3, false}, Case{1, 1, false}, Case{4, 4, false}, Case{0, 1, true},
                   Case{9, 1, true}, Case{-2, 1, true}, Case{kNeverWritten, 1, true}}) {
        LevelWorld lv;
        if (c.stored != kNeverWritten)
            lv.setPref(PrefKeys::SelectedBus, c.stored);
        // Capturing has to begin before buildLevel, because the choice is made and logged while
        // the objects wake, before any frame.
        LogCapture log;
        lv.buildLevel();
        for (int i = 0; i < 4; ++i) {
            // Tiger numbers start at 1 and the list at 0, so stored 3 shows tigers_[2].
            EXPECT_EQ(lv.tigers_[size_t(i)]->activeSelf(), i + 1 == c.shown)
                << "stored " << c.stored;
        }
        EXPECT_TRUE(log.contains("Current tiger " + std::to_string(c.shown)));
        EXPECT_EQ(log.containsPart("SelectedBus"), c.warned) << "stored " << c.stored;
    }
}

TEST(LevelFlow, StartReportsTheLevelAndResetsTheKillCounter) {
    for (int stored : {4, 0}) {  // 0: never written, a first run plays level 1
        LevelWorld lv;
        if (stored)
            lv.setPref(PrefKeys::CurrentLevel, stored);
        GameConstant::animaldeadcounter = 5;
        lv.buildLevel();
        // The start runs in the first frame after waking; until then there is no event and the
        // counter keeps its 5.
        lv.world_.frame(0.02f);
        EXPECT_EQ(lv.events(),
                  (std::vector<std::string>{"Start " + std::to_string(stored ? stored : 1)}));
        EXPECT_EQ(GameConstant::animaldeadcounter, 0);
    }
}

// The counter's own holder zeroes it too when the scene starts, whichever starts last.
TEST(LevelFlow, TheKillCounterHolderZeroesItAtItsStart) {
    World world;
    GameConstant::animaldeadcounter = 3;
    Object& holder = world.create("GameConstant");
    holder.add<GameConstant>();
    world.awaken(holder);
    world.frame(0.02f);
    EXPECT_EQ(GameConstant::animaldeadcounter, 0);
}

// The total grows only when the level played equals it, and never past 10: level 3 of 5 leaves 5,
// level 9 of 9 gives 10, level 10 of 10 stays at 10. On a first run both keys count as 1, so the
// total becomes 2. The reward doesn't depend on this: each case ends with 120 + 500 = 620.
TEST(LevelFlow, CompletionPaysAndUnlocksOnTheHighestLevelOnly) {
    struct Case {
        int level, total, totalAfter;
    };
    // 0: never written (a first run: level 1, one level unlocked).
    for (Case c : {Case{1, 1, 2}, Case{3, 5, 5}, Case{9, 9, 10}, Case{10, 10, 10}, Case{4, 4, 5},
                   Case{0, 0, 2}}) {
        LevelWorld lv;
        if (c.level)
            lv.setPref(PrefKeys::CurrentLevel, c.level);
        if (c.total)
            lv.setPref(PrefKeys::totalLevels, c.total);
        lv.setPref(PrefKeys::UserCash, 120);
        lv.buildLevel();
        lv.world_.frame(0.02f);
        lv.manager_->levelcompletebeforeAds();
        // Just past the 3.5 s wait, so the whole completion sequence has run.
        lv.run(3.6f);
        EXPECT_EQ(lv.pref(PrefKeys::totalLevels), c.totalAfter) << "level " << c.level;
        EXPECT_EQ(lv.pref(PrefKeys::UserCash), 620) << "level " << c.level;
    }
}

TEST(LevelFlow, CompletionSequenceInItsOrder) {
    LevelWorld lv;
    lv.setPref(PrefKeys::CurrentLevel, 2);
    lv.setPref(PrefKeys::totalLevels, 2);
    lv.buildLevel();
    lv.world_.frame(0.02f);
    LogCapture log;
    lv.manager_->levelcompletebeforeAds();
    EXPECT_TRUE(lv.manager_->levelComplete->enabled()) << "the image is on at once";
    lv.run(3.4f);
    EXPECT_FALSE(lv.completeDialog_->activeSelf()) << "the dialog waits 3.5 s";
    lv.run(0.2f);
    EXPECT_TRUE(lv.completeDialog_->activeSelf());
    EXPECT_FALSE(lv.manager_->levelComplete->enabled());
    // The event after the completion still names level 2: completing raises the number of unlocked
    // levels, while the level played changes only with the next button.
    EXPECT_EQ(lv.events(), (std::vector<std::string>{"Start 2", "Complete 2", "Start 2"}));
    ASSERT_TRUE(lv.manager_->rewardText);
    EXPECT_EQ(lv.manager_->rewardText->text, "500");
    const auto texts = log.texts();
    // Gives a text's place in the captured log, so comparing two of the iterators compares the
    // order in which the lines were written.
    auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t); };
    ASSERT_NE(at("3"), texts.end()) << "the new highest level, read back";
    EXPECT_LT(at("3"), at("Level Complete"));
}

TEST(LevelFlow, ACompletionDialogWithoutItsRewardTextWarnsAndStillPays) {
    LevelWorld lv;
    lv.buildLevel();
    // Only the text goes, not the dialog. The cash key was never written, so the 500 at the end is
    // the reward alone.
    lv.world_.destroy(*lv.completeDialog_->findChild("RewardText"));
    lv.world_.frame(0.02f);
    LogCapture log;
    lv.manager_->levelcompletebeforeAds();
    lv.run(3.6f);
    EXPECT_TRUE(log.contains("CashUpdate: no active \"RewardText\" with a text"));
    EXPECT_TRUE(lv.completeDialog_->activeSelf());
    EXPECT_EQ(lv.pref(PrefKeys::UserCash), 500);
}

// All three keys start with values other than their defaults, so a reset would show as well as a
// payment. Unlike a completion, a failure sends no second start event.
TEST(LevelFlow, FailureShowsItsDialogAndChangesNoKey) {
    LevelWorld lv;
    lv.setPref(PrefKeys::CurrentLevel, 6);
    lv.setPref(PrefKeys::totalLevels, 6);
    lv.setPref(PrefKeys::UserCash, 40);
    lv.buildLevel();
    lv.world_.frame(0.02f);
    lv.manager_->levelfailbeforeAds();
    EXPECT_TRUE(lv.manager_->levelfailed->enabled());
    lv.run(3.6f);
    EXPECT_TRUE(lv.failDialog_->activeSelf());
    EXPECT_FALSE(lv.completeDialog_->activeSelf());
    EXPECT_FALSE(lv.manager_->levelfailed->enabled());
    EXPECT_EQ(lv.events(), (std::vector<std::string>{"Start 6", "Fail 6"}));
    EXPECT_EQ(lv.pref(PrefKeys::UserCash), 40);
    EXPECT_EQ(lv.pref(PrefKeys::totalLevels), 6);
    EXPECT_EQ(lv.pref(PrefKeys::CurrentLevel), 6);
}

// The second ending comes 1 s after the first, while the first still waits for its dialog. It must
// be ignored with a log line, whichever kind it is, so the first ending decides the dialog and
// pays once.
TEST(LevelFlow, ALevelEndsOnce) {
    struct Case {
        const char* second;
        bool completeShown, failShown;
    };
    for (Case c : {Case{"complete", true, false}, Case{"fail", true, false}}) {
        LevelWorld lv;
        lv.setPref(PrefKeys::CurrentLevel, 1);
        lv.buildLevel();
        lv.world_.frame(0.02f);
        LogCapture log;
        lv.manager_->levelcompletebeforeAds();
        lv.run(1.f);
        if (std::string(c.second) == "complete") {
            lv.manager_->levelcompletebeforeAds();
        } else {
            lv.manager_->levelfailbeforeAds();
        }
        // Long enough for a second sequence to show itself: it would open its dialog at 1 + 3.5 =
        // 4.5 s, and this run ends at 5 s.
        lv.run(4.f);
        EXPECT_EQ(lv.pref(PrefKeys::UserCash), 500) << "one reward";
        EXPECT_EQ(lv.completeDialog_->activeSelf(), c.completeShown);
        EXPECT_EQ(lv.failDialog_->activeSelf(), c.failShown);
        EXPECT_TRUE(log.containsPart("ignored"));
        EXPECT_EQ(log.count("Level Complete"), 1);
    }
}

// With 100 left below INT_MAX, a plain addition of 500 would overflow a signed int, which is
// undefined behaviour; the sum must stop at INT_MAX.
TEST(LevelFlow, CashSaturatesInsteadOfOverflowing) {
    LevelWorld lv;
    lv.setPref(PrefKeys::UserCash, INT_MAX - 100);
    lv.buildLevel();
    lv.world_.frame(0.02f);
    lv.manager_->levelcompletebeforeAds();
    lv.run(3.6f);
    EXPECT_EQ(lv.pref(PrefKeys::UserCash), INT_MAX);
}

// The button stores the next level before it chooses the scene. After level 10 the key holds 11
// and the main menu loads instead of the gameplay scene.
TEST(LevelFlow, NextGoesOnOrBackToTheMenu) {
    struct Case {
        int level;
        int stored;
        const char* scene;
    };
    for (Case c : {Case{3, 4, "Gameplay"}, Case{9, 10, "Gameplay"}, Case{10, 11, "MainMenu"}}) {
        LevelWorld lv;
        lv.setPref(PrefKeys::CurrentLevel, c.level);
        lv.buildLevel();
        lv.world_.frame(0.02f);
        // A stopped clock shows that the button itself sets time going again.
        lv.world_.clock().setTimeScale(0.f);
        lv.manager_->OnNextButtonClick();
        EXPECT_EQ(lv.world_.clock().timeScale(), 1.f);
        EXPECT_EQ(lv.pref(PrefKeys::CurrentLevel), c.stored);
        // The button only asks for the scene; the change takes place in a frame.
        lv.world_.frame(0.02f);
        EXPECT_EQ(lv.scenes_->activeScene().name, c.scene);
    }
}

TEST(LevelFlow, RestartReloadsWithANewStartAndAZeroKillCounter) {
    LevelWorld lv;
    // Replaces the fixture's empty gameplay scene with one that has a manager, since only a
    // manager in the reloaded scene can send the second start event. The temporary stream closes
    // at the end of the statement, so the file is complete before the load.
    std::ofstream(lv.root_ / "scenes" / "Gameplay.json")
        << R"({"objects": [{"name": "Reloaded", "components": [{"type": "GameManager"}]}]})";
    lv.setPref(PrefKeys::CurrentLevel, 5);
    lv.setPref(PrefKeys::SelectedBus, 1);
    lv.buildLevel();
    lv.world_.frame(0.02f);
    GameConstant::animaldeadcounter = 2;
    lv.world_.clock().setTimeScale(0.f);  // restarted from the pause dialog
    lv.manager_->OnRestartButtonClick();
    EXPECT_EQ(lv.world_.clock().timeScale(), 1.f);
    lv.world_.frame(0.02f);  // the reload happens at the end of this frame
    lv.world_.frame(0.02f);  // and the new manager starts in this one
    EXPECT_EQ(lv.scenes_->activeScene().name, "Gameplay");
    EXPECT_NE(lv.world_.findActive("Reloaded"), nullptr);
    EXPECT_EQ(lv.events(), (std::vector<std::string>{"Start 5", "Start 5"}));
    EXPECT_EQ(GameConstant::animaldeadcounter, 0);
    EXPECT_EQ(lv.pref(PrefKeys::CurrentLevel), 5);
}

TEST(LevelFlow, MainMenuRestoresTimeFirst) {
    LevelWorld lv;
    lv.buildLevel();
    lv.world_.frame(0.02f);
    // Pausing sets the time scale to 0, so the 1 below can only come from the menu button.
    lv.manager_->OnPauseButtonClick();
    lv.manager_->OnMainMenuButtonClick();
    EXPECT_EQ(lv.world_.clock().timeScale(), 1.f);
    lv.world_.frame(0.02f);
    EXPECT_EQ(lv.scenes_->activeScene().buildIndex, 0);
}

// The relay that scene data binds completes the level as the other endings do, but leaves
// the HUD to whoever hid it; with no manager it only warns.
TEST(LevelFlow, TheSceneBoundRelayCompletesTheLevel) {
    LevelWorld lv;
    lv.setPref(PrefKeys::CurrentLevel, 5);
    lv.buildLevel();
    lv.player_->DeActiveteUI(true);
    lv.world_.frame(0.02f);
    Object& relay = lv.world_.create("GameEnding");
    relay.add<GameEndingCalled>();
    lv.world_.awaken(relay);
    // Called by name, the way scene data reaches it; the lone relay below is called directly.
    relay.get<GameEndingCalled>()->call("GameEndCalled");
    EXPECT_TRUE(lv.manager_->levelComplete->enabled());
    EXPECT_TRUE(lv.controls_->activeSelf());
    lv.run(3.6f);
    EXPECT_TRUE(lv.completeDialog_->activeSelf());
    EXPECT_EQ(lv.pref(PrefKeys::UserCash), 500);
    EXPECT_EQ(lv.events(), (std::vector<std::string>{"Start 5", "Complete 5", "Start 5"}));

    World alone;
    Object& lone = alone.create("GameEnding");
    lone.add<GameEndingCalled>();
    alone.awaken(lone);
    LogCapture log;
    lone.get<GameEndingCalled>()->GameEndCalled();
    EXPECT_TRUE(log.contains("GameEndCalled: no level flow manager in the scene"));
}

// Pause stops time, hides the HUD, shows an interstitial at once (no overlay, no wait) and
// the native ad beside the pause dialog; resume undoes all but the interstitial.
TEST(LevelFlow, PauseThenResume) {
    LevelWorld lv;
    lv.buildLevel();
    // Runs past the moment, 1 s after the start, when the level puts the native panel away, so
    // what the panel does next comes from the pause. The interstitial has to be ready by now as
    // well.
    lv.run(1.1f);
    ASSERT_TRUE(lv.ads_->isInterstitialReady());
    lv.player_->DeActiveteUI(true);
    lv.manager_->OnPauseButtonClick();
    EXPECT_EQ(lv.world_.clock().timeScale(), 0.f);
    EXPECT_TRUE(lv.pauseDialog_->activeSelf());
    for (Object* hud : {lv.controls_, lv.time_, lv.miniMap_})
        EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(lv.ads_->calls().interstitialShows, 1);
    EXPECT_FALSE(lv.overlay_->activeSelf());
    EXPECT_FALSE(lv.adsManager_->isPause) << "the interstitial took the pause";
    // Frames still run at time scale 0, and the two here let the interstitial and the panel
    // appear, so neither may depend on scaled time.
    lv.run(0.04f);
    EXPECT_TRUE(lv.ads_->interstitialShowing());
    EXPECT_TRUE(lv.panel().shown());

    // Closed by hand, as the player would, because resuming doesn't close it.
    lv.ads_->closeInterstitial();
    lv.manager_->OnResumeButtonClick();
    EXPECT_EQ(lv.world_.clock().timeScale(), 1.f);
    EXPECT_FALSE(lv.pauseDialog_->activeSelf());
    for (Object* hud : {lv.controls_, lv.time_, lv.miniMap_})
        EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(lv.panel().script->isNativeWanttoShow);
    EXPECT_FALSE(lv.panel().shown());
}

}  // namespace
}  // namespace stripes::test

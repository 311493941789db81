// The main menu: opening, the ways to level selection, the exit and rate dialogs, the settings
// bar and its toggles, the links, and the privacy notice of the first run.
#include "engine/store/Preferences.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/MainMenuScriptNew.h"
#include "game/progress/PrefKeys.h"
#include "tests/game/frontend/FrontendWorld.h"

namespace stripes::test {
namespace {

// Presses the menu's buttons by path and reads back what changed: visible objects, preferences,
// opened links, the quit request and the click count. Both dialogs trade places with the button
// group, so the tests check the two sides together. A change of screen is read one frame after the
// press, whereas dialogs, toggles and links are read straight away. The click count adds up over a
// whole test, across reopened menus too. The last tests cover the privacy notice, which is driven
// by time and remembered in a preference.
class MainMenu : public FrontendWorld {
  protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        start();
    }
    // Looked up on each call and not kept, so it also serves after the menu has been reopened.
    AnimationPlayer& settingsBar() { return *at("Canvas/SettingBar").get<AnimationPlayer>(); }
    const std::vector<std::string>& links() { return app->openedUrls(); }
};

TEST_F(MainMenu, OpensWithTheButtonsShownBothDialogsHiddenAndTimeRunning) {
    // Stopped first, so that the time scale of 1 expected below can only come from opening the
    // menu.
    world.clock().setTimeScale(0.f);
    open(kMainMenu);
    EXPECT_TRUE(shown("Canvas/Buttons"));
    EXPECT_FALSE(shown("Canvas/Rate"));
    EXPECT_FALSE(shown("Canvas/Exit"));
    EXPECT_EQ(world.clock().timeScale(), 1.f);
    EXPECT_TRUE(analytics->initialised());
}

TEST_F(MainMenu, EachModeButtonStoresItsModeAndOpensLevelSelectionWithAClick) {
    const struct {
        const char* button;
        int mode;
    } cases[] = {{"Free", 1}, {"TimeTrial", 2}, {"Arcade", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open(kMainMenu);
        // The count carries over from earlier rounds of the loop, so each round compares with its
        // own starting value.
        const int before = clicks();
        press(std::string("Canvas/Buttons/") + c.button);
        EXPECT_EQ(pref(PrefKeys::SelectedMode), c.mode);
        EXPECT_EQ(clicks(), before + 1);
        frames(1);
        EXPECT_EQ(screen(), "LevelSelection");
    }
}

TEST_F(MainMenu, PlayOpensLevelSelectionAndLeavesTheModeAlone) {
    open(kMainMenu);
    press("Canvas/Buttons/Play");
    frames(1);
    EXPECT_EQ(screen(), "LevelSelection");
    // Asks whether the key exists at all, so the result does not depend on what an absent key
    // reads as.
    EXPECT_FALSE(written(PrefKeys::SelectedMode));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenu, BackKeyOpensTheExitDialogBehindAnInterstitial) {
    open(kMainMenu);
    backKey();
    EXPECT_TRUE(shown("Canvas/Exit"));
    EXPECT_FALSE(shown("Canvas/Buttons"));
    EXPECT_TRUE(overlay().activeSelf()) << "an interstitial is asked for";
    EXPECT_EQ(clicks(), 1);

    seconds(2.f);
    // The first interstitial must be gone before the second back key; if it were still up, the
    // next check would pass without a new one. Hence an ASSERT, which ends the test here.
    ASSERT_FALSE(overlay().activeSelf());
    backKey();
    EXPECT_TRUE(overlay().activeSelf()) << "a second back key asks again";
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(shown("Canvas/Exit"));
    EXPECT_FALSE(shown("Canvas/Buttons"));
}

TEST_F(MainMenu, QuitClicksTwiceAndOpensTheExitDialog) {
    open(kMainMenu);
    press("Canvas/Buttons/Quit");
    // One press of Quit makes two clicks, while the back key, which opens the same dialog, makes
    // one.
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(shown("Canvas/Exit"));
    EXPECT_FALSE(shown("Canvas/Buttons"));
}

TEST_F(MainMenu, ExitDialogNoReturnsToTheMenuAndYesQuits) {
    open(kMainMenu);
    press("Canvas/Buttons/Quit");
    press("Canvas/Exit/No");
    EXPECT_TRUE(shown("Canvas/Buttons"));
    EXPECT_FALSE(shown("Canvas/Exit"));
    EXPECT_FALSE(app->quitRequested());

    press("Canvas/Buttons/Quit");
    press("Canvas/Exit/Yes");
    EXPECT_TRUE(app->quitRequested());
    // Quit was pressed twice at two clicks each, which makes 4; No and Yes bring the other 2.
    EXPECT_EQ(clicks(), 6);
}

TEST_F(MainMenu, RateDialogOpensSilentlyAndLikeRecordsTheRatingAndOpensTheStorePage) {
    open(kMainMenu);
    press("Canvas/Buttons/RateUs");
    EXPECT_TRUE(shown("Canvas/Rate"));
    EXPECT_FALSE(shown("Canvas/Buttons"));
    EXPECT_EQ(clicks(), 0);

    press("Canvas/Rate/Like");
    EXPECT_EQ(pref(PrefKeys::AlreadyRated), 1);
    EXPECT_FALSE(shown("Canvas/Rate"));
    EXPECT_TRUE(shown("Canvas/Buttons"));
    EXPECT_EQ(links(), std::vector<std::string>{"market://details?id=com.stripesstudio.tiger"});
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenu, RateLaterClosesTheDialogWithoutRating) {
    open(kMainMenu);
    press("Canvas/Buttons/RateUs");
    press("Canvas/Rate/Later");
    EXPECT_FALSE(shown("Canvas/Rate"));
    EXPECT_TRUE(shown("Canvas/Buttons"));
    // Later leaves the key absent, which is different from storing a 0 in it.
    EXPECT_FALSE(written(PrefKeys::AlreadyRated));
    EXPECT_TRUE(links().empty());
}

// Open: the bar unfolds to its full height above the gear; closed: folded flat onto it.
TEST_F(MainMenu, SettingsBarOpensThenClosesAndEveryVisitStartsClosed) {
    const auto height = [&] { return at("Canvas/SettingBar").transform().localScale().y; };
    const auto raised = [&] { return at("Canvas/SettingBar").get<UiRect>()->anchoredPosition.y; };
    open(kMainMenu);
    press("Canvas/Buttons/Settings");
    EXPECT_TRUE(settingsBar().isPlaying("SettingsAnim"));
    // Long enough for the animation to finish; the scale is compared only at rest, where it is
    // exactly 1 or 0.
    seconds(0.4f);
    EXPECT_FLOAT_EQ(height(), 1.f);
    const float openAt = raised();
    press("Canvas/Buttons/Settings");
    EXPECT_TRUE(settingsBar().isPlaying("SettingAnimClosed"));
    seconds(0.4f);
    EXPECT_FLOAT_EQ(height(), 0.f);
    EXPECT_LT(raised(), openAt) << "it folds down onto the gear";
    press("Canvas/Buttons/Settings");
    EXPECT_TRUE(settingsBar().isPlaying("SettingsAnim"));
    seconds(0.4f);
    EXPECT_FLOAT_EQ(height(), 1.f);
    EXPECT_EQ(clicks(), 3);

    // The third press left the bar open. If that state outlived the visit, the next press would
    // play the closing animation.
    open(kMainMenu);
    press("Canvas/Buttons/Settings");
    EXPECT_TRUE(settingsBar().isPlaying("SettingsAnim"));
}

TEST_F(MainMenu, SoundToggleFromANeverWrittenKeyTurnsSoundOffThenOn) {
    open(kMainMenu);
    LogCapture log;
    press("Canvas/SettingBar/Sound");
    // The stored value runs against intuition: 1 is sound off with the icon shown, 0 is sound on
    // with the icon hidden. An absent key counts as on, so the first press stores 1.
    EXPECT_EQ(pref(PrefKeys::Sound), 1);
    EXPECT_TRUE(shown("Canvas/SettingBar/Sound/Icon"));
    EXPECT_TRUE(log.contains("Sound Off"));

    press("Canvas/SettingBar/Sound");
    EXPECT_EQ(pref(PrefKeys::Sound), 0);
    EXPECT_FALSE(shown("Canvas/SettingBar/Sound/Icon"));
    EXPECT_TRUE(log.contains("Sound On"));
    EXPECT_EQ(clicks(), 0) << "the toggles make no click";
}

TEST_F(MainMenu, MusicToggleFromANeverWrittenKeyShowsItsIconAtOne) {
    open(kMainMenu);
    LogCapture log;
    press("Canvas/SettingBar/Music");
    EXPECT_EQ(pref(PrefKeys::Music), 1);
    EXPECT_TRUE(shown("Canvas/SettingBar/Music/Icon"));
    press("Canvas/SettingBar/Music");
    EXPECT_EQ(pref(PrefKeys::Music), 0);
    EXPECT_FALSE(shown("Canvas/SettingBar/Music/Icon"));
    // Unlike the sound toggle, this one logs nothing in either direction.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(written(PrefKeys::Sound)) << "each toggle keeps to its own key";
}

TEST_F(MainMenu, MenuButtonsClickWhateverTheSoundSettingButTheStaticClickAsksIt) {
    // 1 means sound off. The button still clicks, while the static function adds nothing until the
    // key is set back to 0.
    setPref(PrefKeys::Sound, 1);
    open(kMainMenu);
    press("Canvas/Buttons/Settings");
    EXPECT_EQ(clicks(), 1);
    MainMenuScriptNew::PlayButtonClickSound();
    EXPECT_EQ(clicks(), 1);
    setPref(PrefKeys::Sound, 0);
    // The menu has not been reopened since the key changed, so the function must read the
    // preference at each call.
    MainMenuScriptNew::PlayButtonClickSound();
    EXPECT_EQ(clicks(), 2);
}

TEST_F(MainMenu, MoreAppsOpensThePublishersPage) {
    open(kMainMenu);
    press("Canvas/Buttons/MoreApps");
    EXPECT_EQ(links(), std::vector<std::string>{kMoreApps});
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenu, MoreAppsWithoutTheSettingWarnsAndOpensNothing) {
    // An empty Settings takes over before the menu opens, so the address of the page cannot be
    // found when the button is pressed.
    Settings none;
    world.provide<Settings>(none);
    open(kMainMenu);
    LogCapture log;
    press("Canvas/Buttons/MoreApps");
    EXPECT_TRUE(links().empty());
    EXPECT_TRUE(log.containsPart("MoreAppsUrl"));
}

TEST_F(MainMenu, AMenuWithNothingWiredWarnsAndEveryButtonStillWorks) {
    open(kGameplay);
    LogCapture log;
    // The behaviour is put on a new object by hand, with no scene data to fill its fields;
    // awaken() and one frame then take it through its opening.
    Object& o = world.create("BareMenu");
    auto& menu = o.add<MainMenuScriptNew>();
    world.awaken(o);
    frames(1);
    EXPECT_TRUE(log.containsPart("ExitDialog is not wired"));
    // Operations are called by name, with no check after each one: the test is that the whole list
    // runs through without the dialogs, the bar or the icons. The rating stored at the end shows
    // that LikeButtonClicked still did its work.
    for (const char* op :
         {"ShowExitDialog", "NoButtonClicked", "ShowRateDialog", "LikeButtonClicked",
          "LaterButtonClicked", "SettingButtonClicked", "SoundButtonClick", "MusicButtonClick"}) {
        menu.call(op);
    }
    EXPECT_EQ(pref(PrefKeys::AlreadyRated), 1);
}

// --- the privacy notice ---

TEST_F(MainMenu, FirstRunShowsTheNoticeOneSecondInAndRecordsItAtOnce) {
    open(kMainMenu);
    // 0.9 and then 0.2 seconds bracket the one-second delay. The key is checked on both sides, so
    // it cannot have been written at the opening.
    seconds(0.9f);
    EXPECT_FALSE(shown("Notice/Panel"));
    EXPECT_FALSE(written(PrefKeys::NoticeShown));
    seconds(0.2f);
    EXPECT_TRUE(shown("Notice/Panel"));
    EXPECT_EQ(pref(PrefKeys::NoticeShown), 1) << "recorded when shown, not when accepted";

    press("Notice/Panel/Privacy");
    EXPECT_EQ(links(), std::vector<std::string>{kPrivacy});
    // Reading the policy leaves the notice up; Accept is what closes it.
    EXPECT_TRUE(shown("Notice/Panel"));
    press("Notice/Panel/Accept");
    EXPECT_FALSE(shown("Notice/Panel"));
}

TEST_F(MainMenu, NoticeIsNeverShownAgainEvenWhenItWasNotAccepted) {
    open(kMainMenu);
    seconds(1.2f);
    // Without a first showing, the absence of a second one would prove nothing, so the test stops
    // here if the panel is missing.
    ASSERT_TRUE(shown("Notice/Panel"));
    open(kLevelSelection);
    open(kMainMenu);
    // Well past the one-second delay, so a notice that was due again would be visible.
    seconds(3.f);
    EXPECT_FALSE(shown("Notice/Panel"));
}

}  // namespace
}  // namespace stripes::test

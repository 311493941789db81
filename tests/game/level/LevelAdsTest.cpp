// What a level does to the ads: the native-ad panel put away 1 s after the start, the banner
// and an interstitial 2 s into an ending, banner and native ad with the dialog, and the panel
// put away again by the dialogs' buttons. Pause: LevelFlow.PauseThenResume.
#include "LevelFixture.h"

namespace stripes::test {
namespace {

TEST(LevelAds, TheStartPutsTheNativePanelAwayAfterOneSecond) {
    LevelWorld lv;
    lv.buildLevel();
    lv.panel().script->isNativeWanttoShow = true;  // the tiger selection wanted it
    lv.run(0.96f);
    ASSERT_TRUE(lv.panel().shown());
    lv.run(0.06f);
    EXPECT_FALSE(lv.panel().script->isNativeWanttoShow);
    EXPECT_FALSE(lv.panel().shown());
}

TEST(LevelAds, AnEndingShowsTheBannerAndAnInterstitialThenTheNativeAdWithItsDialog) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "fail");
        LevelWorld lv;
        lv.buildLevel();
        lv.run(1.1f);
        ASSERT_TRUE(lv.ads_->isInterstitialReady());
        const int banners = lv.ads_->calls().bannerDisplays;
        complete ? lv.manager_->levelcompletebeforeAds() : lv.manager_->levelfailbeforeAds();
        lv.run(1.96f);
        EXPECT_EQ(lv.ads_->calls().bannerDisplays, banners);
        EXPECT_FALSE(lv.overlay_->activeSelf());
        lv.run(0.06f);  // 2 s: banner, and the interstitial behind the overlay
        EXPECT_EQ(lv.ads_->calls().bannerDisplays, banners + 1);
        EXPECT_TRUE(lv.overlay_->activeSelf());
        EXPECT_FALSE(lv.panel().shown());
        lv.run(1.5f);  // 3.5 s: the interstitial over the game, the dialog with banner and ad
        EXPECT_TRUE(lv.ads_->interstitialShowing());
        EXPECT_TRUE((complete ? lv.completeDialog_ : lv.failDialog_)->activeSelf());
        EXPECT_EQ(lv.ads_->calls().bannerDisplays, banners + 2);
        EXPECT_TRUE(lv.panel().script->isNativeWanttoShow);
        lv.run(0.04f);
        EXPECT_TRUE(lv.panel().shown());
    }
}

// Each dialog button that leaves the level puts the native ad away first; the main menu
// button only on a phone.
TEST(LevelAds, LeavingTheDialogPutsTheNativeAdAway) {
    struct Case {
        const char* button;
        void (GameManager::*press)();
        PlatformKind platform;
        bool hides;
    };
    const Case cases[] = {
        {"next", &GameManager::OnNextButtonClick, PlatformKind::Android, true},
        {"restart", &GameManager::OnRestartButtonClick, PlatformKind::Android, true},
        {"main menu", &GameManager::OnMainMenuButtonClick, PlatformKind::Android, true},
        {"main menu on an iPhone", &GameManager::OnMainMenuButtonClick, PlatformKind::IPhone, true},
        {"main menu on a desktop", &GameManager::OnMainMenuButtonClick, PlatformKind::Desktop,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        LevelWorld lv(c.platform);
        lv.buildLevel();
        lv.run(1.1f);
        lv.manager_->levelcompletebeforeAds();
        lv.run(3.6f);
        ASSERT_TRUE(lv.panel().shown());
        const int requests = lv.native_->requests();
        (lv.manager_->*c.press)();
        EXPECT_EQ(lv.panel().shown(), !c.hides);
        EXPECT_EQ(lv.panel().script->isNativeWanttoShow, !c.hides);
        EXPECT_EQ(lv.native_->requests(), requests + (c.hides ? 1 : 0)) << "the next ad";
    }
}

}  // namespace
}  // namespace stripes::test

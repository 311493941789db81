// Interstitials behind the loading overlay: 1.5 s to the show attempt, 1.8 s to the overlay's
// end, at once while pausing, and only on a phone.
#include "tests/game/ads/AdsWorld.h"

namespace stripes::test {
namespace {

constexpr const char* kNoAd = "<color=red> No Ad Is ready  </color>";
constexpr const char* kCalling = "AdNetwork: calling interstitial ads";
constexpr const char* kLoad = "vanta-script: LoadInterstitialButtonClicked";

class Interstitial : public AdsWorld {};

TEST_F(Interstitial, ShowsAfterTheWaitAndHidesTheOverlayAfterIt) {
    startOnPhone();
    seconds(1.f);
    ASSERT_TRUE(ads->isInterstitialReady());
    LogCapture log;
    manager().ShowInterstitial();
    EXPECT_TRUE(overlay().activeSelf());
    seconds(1.4f);
    EXPECT_FALSE(ads->interstitialShowing());
    seconds(0.2f);  // 1.6 s
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_TRUE(overlay().activeSelf());
    seconds(0.3f);  // 1.9 s
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_EQ(log.count(kCalling), 1);

    // The next one is fetched 2 s after the show.
    EXPECT_EQ(log.count(kLoad), 0);
    seconds(1.8f);  // 3.7 s
    EXPECT_EQ(log.count(kLoad), 1);
}

TEST_F(Interstitial, TwoCallsWithinTheWaitWithOneAdReady) {
    startOnPhone();
    seconds(1.f);
    ASSERT_TRUE(ads->isInterstitialReady());
    LogCapture log;
    manager().ShowInterstitial();
    seconds(0.5f);
    manager().ShowInterstitial();
    seconds(1.2f);  // 1.7 s: the first attempt showed the ad
    EXPECT_EQ(log.count(kCalling), 1);
    EXPECT_EQ(log.count(kNoAd), 0);
    EXPECT_TRUE(overlay().activeSelf());
    seconds(0.4f);  // 2.1 s: the second found none ready and asked for one
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_EQ(log.count(kNoAd), 1);
    EXPECT_EQ(log.count(kLoad), 1);
    EXPECT_EQ(ads->calls().interstitialShows, 1);
    // Each call has its own hide: a third call shows the overlay again, and the second
    // call's hide (due at 2.3 s) puts it away long before the third's own.
    manager().ShowInterstitial();
    EXPECT_TRUE(overlay().activeSelf());
    seconds(0.3f);  // 2.4 s
    EXPECT_FALSE(overlay().activeSelf());
    seconds(1.f);
    EXPECT_TRUE(ads->isInterstitialReady());
}

TEST_F(Interstitial, WhilePausingItRunsAtOnceWithoutTheOverlay) {
    startOnPhone();
    seconds(1.f);
    world.clock().setTimeScale(0.f);  // the pause button stops game time first
    manager().isPause = true;
    LogCapture log;
    manager().ShowInterstitial();
    EXPECT_FALSE(manager().isPause);
    EXPECT_EQ(ads->calls().interstitialShows, 1);
    EXPECT_EQ(log.count(kCalling), 1);
    frames(2);
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_FALSE(overlay().activeSelf());

    // The player closes it and resumes: the next one is fetched 2 s of game time later.
    ads->closeInterstitial();
    seconds(5.f);
    EXPECT_EQ(log.count(kLoad), 0);
    world.clock().setTimeScale(1.f);
    seconds(2.1f);
    EXPECT_EQ(log.count(kLoad), 1);
}

TEST_F(Interstitial, AsksForANewOneWhenNoneIsReady) {
    startOnPhone(adConfig(0.0));
    seconds(1.f);
    LogCapture log;
    manager().ShowInterstitial();
    seconds(2.f);
    EXPECT_EQ(log.count(kNoAd), 1);
    EXPECT_EQ(log.count(kLoad), 1);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(ads->interstitialShowing());
}

TEST_F(Interstitial, OffAPhoneOnlyTheOverlayShows) {
    makeApp(PlatformKind::Desktop);
    makeAds();
    makeScenes();
    scenes->loadNow(0);
    seconds(1.f);
    LogCapture log;
    manager().ShowInterstitial();
    EXPECT_TRUE(overlay().activeSelf());
    seconds(2.f);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_EQ(ads->calls().interstitialShows, 0);
    EXPECT_EQ(log.count(kNoAd), 0);
    EXPECT_EQ(log.count(kLoad), 0);
}

TEST_F(Interstitial, ReachableByNameForDelayedCallsAndButtons) {
    startOnPhone();
    seconds(1.f);
    LogCapture log;
    manager().call("ShowInterstitial");
    manager().invoke("LoadInterstitial", 0.1f);
    seconds(2.f);
    EXPECT_EQ(log.count(kCalling), 1);
    EXPECT_EQ(log.count(kLoad), 1);
}

}  // namespace
}  // namespace stripes::test

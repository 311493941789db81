// What the manager writes for each of the network's events, and the calls that only log.
#include "tests/game/ads/AdsWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the ad manager in two ways, by posting network events and by calling its methods, and
// compares the captured log with the exact text expected. Where a test opens its LogCapture
// decides what it sees: after a second of play it leaves out the lines of starting up, before that
// it takes them in. Calls that should show or hide an ad are also checked against the network's
// own state, through bannerVisible and fullScreenShowing.
class NetworkEvents : public AdsWorld {};

struct EventLine {
    AdEvent event;
    const char* line;  // null: the handler writes nothing
};

TEST_F(NetworkEvents, EachHandlerWritesItsLine) {
    startOnPhone();
    // The ads requested at the start arrive during this second. Without it, their own events could
    // add lines to a row's capture and break the exact match.
    seconds(1.f);
    // One set of arguments serves every row, and a handler's line shows only the fields it uses:
    // code 7 and "Bad thing" in the failures, "inst" in the demand-only lines.
    AdEventArgs args;
    args.error = {7, "Bad thing"};
    args.instanceId = "inst";
    args.placement = {"DefaultRewardedVideo", "Coins", 10};
    args.available = true;
    // The texts are pinned to the character, uneven spacing included: a load failure reads "code:
    // 7" where a show failure reads "code :  7".
    const std::vector<EventLine> table = {
        {AdEvent::BannerAdLoaded, "vanta-script: I got BannerAdLoadedEvent"},
        {AdEvent::BannerAdLoadFailed,
         "vanta-script: I got BannerAdLoadFailedEvent, code: 7, description : Bad thing"},
        {AdEvent::BannerAdClicked, "vanta-script: I got BannerAdClickedEvent"},
        {AdEvent::BannerAdScreenPresented, "vanta-script: I got BannerAdScreenPresentedEvent"},
        {AdEvent::BannerAdScreenDismissed, "vanta-script: I got BannerAdScreenDismissedEvent"},
        {AdEvent::BannerAdLeftApplication, "vanta-script: I got BannerAdLeftApplicationEvent"},
        {AdEvent::InterstitialAdReady, "vanta-script: I got InterstitialAdReadyEvent"},
        {AdEvent::InterstitialAdLoadFailed,
         "vanta-script: I got InterstitialAdLoadFailedEvent, code: 7, description : Bad thing"},
        {AdEvent::InterstitialAdShowSucceeded,
         "vanta-script: I got InterstitialAdShowSucceededEvent"},
        {AdEvent::InterstitialAdShowFailed,
         "vanta-script: I got InterstitialAdShowFailedEvent, code :  7, description : Bad thing"},
        {AdEvent::InterstitialAdClicked, "vanta-script: I got InterstitialAdClickedEvent"},
        {AdEvent::InterstitialAdOpened, "vanta-script: I got InterstitialAdOpenedEvent"},
        {AdEvent::InterstitialAdClosed, "vanta-script: I got InterstitialAdClosedEvent"},
        {AdEvent::InterstitialAdReadyDemandOnly,
         "vanta-script: I got InterstitialAdReadyDemandOnlyEvent for instance: inst"},
        {AdEvent::InterstitialAdLoadFailedDemandOnly,
         "vanta-script: I got InterstitialAdLoadFailedDemandOnlyEvent for instance: inst, error "
         "code: 7,error description : Bad thing"},
        {AdEvent::InterstitialAdShowFailedDemandOnly,
         "vanta-script: I got InterstitialAdShowFailedDemandOnlyEvent for instance: inst, error "
         "code :  7,error description : Bad thing"},
        {AdEvent::InterstitialAdClickedDemandOnly,
         "vanta-script: I got InterstitialAdClickedDemandOnlyEvent for instance: inst"},
        {AdEvent::InterstitialAdOpenedDemandOnly,
         "vanta-script: I got InterstitialAdOpenedDemandOnlyEvent for instance: inst"},
        {AdEvent::InterstitialAdClosedDemandOnly,
         "vanta-script: I got InterstitialAdClosedDemandOnlyEvent for instance: inst"},
        {AdEvent::RewardedVideoAdOpened, nullptr},
        {AdEvent::RewardedVideoAdClosed, nullptr},
        {AdEvent::RewardedVideoAvailabilityChanged, nullptr},
        {AdEvent::RewardedVideoAdStarted, nullptr},
        {AdEvent::RewardedVideoAdEnded, nullptr},
        {AdEvent::RewardedVideoAdRewarded, nullptr},  // no tiger screen live: nothing
        {AdEvent::RewardedVideoAdShowFailed, nullptr},
    };
    // Adding an event to the enum fails here until it gets a row. Only the counts are compared, so
    // each event has to be listed once.
    ASSERT_EQ(table.size(), size_t(kAdEventCount));
    for (const EventLine& row : table) {
        // A fresh capture for each row keeps one event's line out of the next row's check.
        LogCapture log;
        ads->post(row.event, args);
        // A frame runs between the post and the check, so that a handler run from the frame loop
        // has written its line by then.
        frames(1);
        if (row.line) {
            // ElementsAre with one element demands exactly one line, so a handler that logs twice
            // fails too. The event's name tells which row of the shared assertion failed.
            EXPECT_THAT(log.texts(), ElementsAre(row.line)) << adEventName(row.event);
        } else {
            EXPECT_THAT(log.texts(), IsEmpty()) << adEventName(row.event);
        }
    }
}

TEST_F(NetworkEvents, HideAndDestroyBannerWriteTheSameLine) {
    startOnPhone();
    seconds(1.f);
    // The banner must be up first, or the check after HideBanner would pass without anything
    // having been hidden.
    ASSERT_TRUE(ads->bannerVisible());
    LogCapture log;
    manager().HideBanner();
    EXPECT_FALSE(ads->bannerVisible());
    // Shown again so that DestroyBanner also has a visible banner to take down.
    manager().ShowBanner();
    EXPECT_TRUE(ads->bannerVisible());
    manager().DestroyBanner();
    EXPECT_FALSE(ads->bannerVisible());
    // One line for each of the three calls, in order. The first and last are the same, so the log
    // alone cannot tell hiding from destroying.
    EXPECT_THAT(log.texts(),
                ElementsAre("Banner Hide", "AdNetwork: calling banner ads", "Banner Hide"));
}

TEST_F(NetworkEvents, RewardedAvailabilityIsLoggedOnEveryCall) {
    startOnPhone();
    LogCapture log;
    // Asked straight after the start, before a video has had time to load, so the answer is false.
    // A second later it is true.
    EXPECT_FALSE(manager().isRewardedVideoAvailable());
    seconds(1.f);
    EXPECT_TRUE(manager().isRewardedVideoAvailable());
    EXPECT_TRUE(manager().isRewardedVideoAvailable());
    // Counted rather than matched as a whole list, since lines from the loads finishing in that
    // second may be in the same capture. The two True lines show that a repeated answer is logged
    // again.
    EXPECT_EQ(log.count("Rewarded Video Available : False"), 1);
    EXPECT_EQ(log.count("Rewarded Video Available : True"), 2);
}

TEST_F(NetworkEvents, DemandOnlyPairOnlyLogs) {
    startOnPhone();
    seconds(1.f);
    LogCapture log;
    manager().ShowDemandOnlyInterstitial();
    manager().LoadDemandOnlyInterstitial();
    // Gives the load time to answer. Its ready event has to come before the second show, which
    // then no longer logs that the interstitial is not ready.
    seconds(1.f);
    manager().ShowDemandOnlyInterstitial();
    EXPECT_THAT(log.texts(),
                ElementsAre("vanta-script: ShowDemandOnlyInterstitialButtonClicked",
                            "AdNetwork.isDemandOnlyInterstitialReady returned false",
                            "vanta-script: LoadDemandOnlyInterstitialButtonClicked",
                            "vanta-script: I got InterstitialAdReadyDemandOnlyEvent for instance: ",
                            "vanta-script: ShowDemandOnlyInterstitialButtonClicked"));
    EXPECT_FALSE(ads->fullScreenShowing());
}

// --- failures only logged; play goes on ---

TEST_F(NetworkEvents, AnEmptyNetworkIsOnlyLogged) {
    // Opened before the start, because the failures of the first load belong to the counts below.
    LogCapture log;
    startOnPhone(adConfig(0.0));
    load(1);
    load(2);
    seconds(3.f);
    EXPECT_EQ(log.count("vanta-script: I got BannerAdLoadFailedEvent, code: 606, description : "
                        "Nothing to serve"),
              3);
    // The later loads joined the request under way.
    EXPECT_EQ(log.count("vanta-script: I got InterstitialAdLoadFailedEvent, code: 606, "
                        "description : Nothing to serve"),
              1);
    // After the failed loads, asking for either kind of full-screen ad must leave the screen free.
    EXPECT_FALSE(manager().isRewardedVideoAvailable());
    manager().ShowRewardedVideo();
    manager().ShowInterstitial();
    seconds(2.f);
    EXPECT_FALSE(ads->fullScreenShowing());
    EXPECT_FALSE(ads->bannerVisible());
    // The waits add up to 3 + 2 = 5 seconds, so passing 5 also takes the time spent in starting
    // and loading: the clock never stopped for an ad.
    EXPECT_GT(world.clock().time(), 5.0);
}

TEST_F(NetworkEvents, WithoutAnAdNetworkEveryCallOnlyLogs) {
    // Builds the app and its scenes directly instead of through startOnPhone, which the other
    // tests use to start.
    makeApp();
    makeScenes();
    LogCapture log;
    scenes->loadNow(0);
    frames(1);
    manager().ShowInterstitial();
    seconds(2.f);
    EXPECT_FALSE(manager().isRewardedVideoAvailable());
    manager().ShowRewardedVideo();
    manager().HideBanner();
    manager().LoadDemandOnlyInterstitial();
    manager().ShowDemandOnlyInterstitial();
    // Going to the background is part of the check, as it too must get by without a network.
    app->setInBackground(true);
    EXPECT_TRUE(log.contains("<color=red> No Ad Is ready  </color>"));
    EXPECT_TRUE(log.contains("Scene Loaded :  MainMenu"));
}

}  // namespace
}  // namespace stripes::test

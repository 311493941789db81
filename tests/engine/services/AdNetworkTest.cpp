/*
 * Checks a simulated ad network in which loads are filled or fail by a seeded rate after a set
 * latency, and ads stay on screen until they are closed. The fixture ties the network to a World
 * and records its events as text. A test calls the network, steps frames and compares the texts in
 * order. State such as "showing" changes within the call, but events reach their handlers only
 * when a frame runs, so a test must step at least one frame before looking at the record. Units
 * load only after init has named them.
 */
#include "engine/services/AdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kAppKey = "85460dcd";
const std::vector<AdUnit> kAllUnits{AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner};

// By default every load is filled after 0.5 seconds. With the fixture's frames of 0.1 that is five
// frames, so tests step six to be past it whatever the rounding does, and four to be surely short
// of it.
AdNetworkConfig config(double fill = 1.0, double latency = 0.5, std::uint64_t seed = 1) {
    AdNetworkConfig c;
    c.network.fillRate = fill;
    c.network.latencySeconds = latency;
    c.network.failureCode = 606;
    c.network.failureDescription = "Nothing to serve";
    c.network.seed = seed;
    c.videoSeconds = 3.f;
    return c;
}

// Every event the network raises, as "Name" or "Name(payload)".
std::string describe(AdEvent e, const AdEventArgs& a) {
    std::string s = adEventName(e);
    // Only events whose payload matters to a test have it written out: a failed banner load reads
    // "BannerAdLoadFailed(606 Nothing to serve)", while an event in the default branch is its bare
    // name.
    switch (e) {
        case AdEvent::BannerAdLoadFailed:
        case AdEvent::InterstitialAdLoadFailed:
        case AdEvent::InterstitialAdShowFailed:
        case AdEvent::RewardedVideoAdShowFailed:
            return s + "(" + std::to_string(a.error.code) + " " + a.error.description + ")";
        case AdEvent::InterstitialAdReadyDemandOnly:
            return s + "(" + a.instanceId + ")";
        case AdEvent::InterstitialAdLoadFailedDemandOnly:
            return s + "(" + a.instanceId + " " + std::to_string(a.error.code) + ")";
        case AdEvent::RewardedVideoAvailabilityChanged:
            return s + (a.available ? "(true)" : "(false)");
        case AdEvent::RewardedVideoAdRewarded:
            return s + "(" + a.placement.placementName + ")";
        default:
            return s;
    }
}

class AdNetworkTest : public ::testing::Test {
  protected:
    // The setting belongs to the log as a whole and would outlast the test, so TearDown turns it
    // back on.
    void SetUp() override { Log::setStderr(false); }
    void TearDown() override { Log::setStderr(true); }

    // Called by each test and not by SetUp, so that a test can choose its configuration. The
    // recorder is registered with the address of events as its owner; a test that uses the same
    // owner is dealing with the recorder.
    void make(AdNetworkConfig c = config()) {
        ads = std::make_unique<AdNetwork>(world, c);
        for (int i = 0; i < kAdEventCount; ++i) {
            // The cast needs the event values to run from 0 to kAdEventCount - 1 without gaps.
            const auto e = AdEvent(i);
            // The event is captured by value because the handler is called long after the loop
            // variable has gone.
            ads->on(e, &events,
                    [this, e](const AdEventArgs& a) { events.push_back(describe(e, a)); });
        }
    }
    // With the default step, ten frames make one second.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    // Hands over the record and leaves it empty, so each call sees only the events since the one
    // before. Tests also use it to throw away what their setup raised.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    World world;
    std::unique_ptr<AdNetwork> ads;
    std::vector<std::string> events;
};

// --- event registration ---

TEST_F(AdNetworkTest, KeepsOneHandlerPerOwnerAndEvent) {
    make();
    int first = 0, second = 0, other = 0;
    int owner = 0, otherOwner = 0;
    ads->on(AdEvent::InterstitialAdClosed, &owner, [&](const AdEventArgs&) { ++first; });
    ads->on(AdEvent::InterstitialAdClosed, &owner, [&](const AdEventArgs&) { ++second; });
    ads->on(AdEvent::InterstitialAdClosed, &otherOwner, [&](const AdEventArgs&) { ++other; });
    // The recorder, owner and otherOwner make three; the second registration for owner adds
    // nothing.
    EXPECT_EQ(ads->handlerCount(AdEvent::InterstitialAdClosed), 3u);  // with the recorder

    ads->post(AdEvent::InterstitialAdClosed);
    frames(1);
    // The handler registered first stays in place, and the later one for the same owner and event
    // is ignored. To change a handler, its owner has to be taken off first.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(other, 1);

    ads->off(&owner);
    ads->post(AdEvent::InterstitialAdClosed);
    frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(other, 2);
}

TEST_F(AdNetworkTest, DeliversEventsBetweenFramesNotDuringTheCall) {
    // Without latency, the wait for the next frame is all that stands between the load and its
    // event.
    make(config(1.0, 0.0));
    ads->init(kAppKey, kAllUnits);
    frames(1);
    take();
    ads->loadInterstitial();
    EXPECT_THAT(events, IsEmpty());
    frames(1);
    EXPECT_THAT(take(), ElementsAre("InterstitialAdReady"));
}

TEST_F(AdNetworkTest, AHandlerRemovedByAnEarlierOneIsNotCalled) {
    make();
    int owner = 0;
    int called = 0;
    // Has no effect, since the recorder already holds this owner and event. The off call then
    // removes the recorder, which makes room for the handler below. That one must be registered
    // before the handler of owner, so that it runs first and removes it while the event is being
    // delivered.
    ads->on(AdEvent::BannerAdClicked, &events, [](const AdEventArgs&) {});
    ads->off(&events);
    ads->on(AdEvent::BannerAdClicked, &events, [&](const AdEventArgs&) { ads->off(&owner); });
    ads->on(AdEvent::BannerAdClicked, &owner, [&](const AdEventArgs&) { ++called; });
    ads->post(AdEvent::BannerAdClicked);
    frames(1);
    EXPECT_EQ(called, 0);
}

// --- initialisation ---

TEST_F(AdNetworkTest, NothingLoadsBeforeInit) {
    make();
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->loadInterstitial();
    ads->loadDemandOnlyInterstitial("");
    frames(10);
    EXPECT_THAT(
        take(),
        ElementsAre("BannerAdLoadFailed(508 The ad network is not initialised for this unit)",
                    "InterstitialAdLoadFailed(508 The ad network is not initialised for "
                    "this unit)",
                    "InterstitialAdLoadFailedDemandOnly( 508)"));
    // Rewarded video has no load call of its own, as init starts it. So there is no failure event
    // to expect here, only the flag.
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, OnlyTheUnitsNamedAtInitLoad) {
    make();
    ads->init(kAppKey, {AdUnit::Banner});
    ads->loadInterstitial();
    frames(10);
    EXPECT_THAT(take(),
                ElementsAre("InterstitialAdLoadFailed(508 The ad network is not initialised for "
                            "this unit)"));
    // A video that loaded would also have put an availability event into the record above.
    EXPECT_FALSE(ads->isRewardedVideoAvailable()) << "no video unit, no video";
}

TEST_F(AdNetworkTest, AMalformedAppKeyIsRefusedWithoutLoggingIt) {
    make();
    LogCapture log;
    ads->init("NOT-A-KEY", kAllUnits);
    EXPECT_FALSE(ads->initialised());
    EXPECT_TRUE(log.contains("Ad network: the app key is not valid; no ads will load"));
    // The integration check writes about the network's state as well, so it runs before the log is
    // searched for the key.
    ads->validateIntegration();
    EXPECT_FALSE(log.containsPart("NOT-A-KEY"));
}

TEST_F(AdNetworkTest, InitAgainCountsButLoadsNoSecondVideo) {
    make();
    ads->init(kAppKey, kAllUnits);
    ads->init(kAppKey, kAllUnits);
    ads->init(kAppKey, kAllUnits);
    frames(10);
    EXPECT_EQ(ads->calls().init, 3);
    // All three calls are counted, but a single availability event shows that the second and third
    // started no further video.
    EXPECT_THAT(take(), ElementsAre("RewardedVideoAvailabilityChanged(true)"));
}

TEST_F(AdNetworkTest, IntegrationCheckWritesOneLineAndNeverTheKey) {
    make();
    LogCapture log;
    ads->validateIntegration();
    ads->setClientSideCallbacks(true);
    ads->init(kAppKey, kAllUnits);
    ads->validateIntegration();
    // One line for each of the two checks. The setting and init between them write nothing to the
    // log.
    EXPECT_THAT(log.texts(),
                ElementsAre("Ad network integration: not initialised yet",
                            "Ad network integration: initialised; units RewardedVideo, "
                            "Interstitial, Banner; client-side callbacks on"));
    EXPECT_FALSE(log.containsPart(kAppKey));
}

TEST_F(AdNetworkTest, AdvertiserIdIsFixedBySeed) {
    make();
    const std::string id = ads->advertiserId();
    EXPECT_EQ(id.size(), 36u);
    // Asking again must give the same id and not draw a new one.
    EXPECT_EQ(id, ads->advertiserId());
    World other;
    // Seed 99 against the default of 1, with all else equal, so the seed alone makes the
    // difference.
    AdNetwork differentSeed(other, config(1.0, 0.5, 99));
    EXPECT_NE(differentSeed.advertiserId(), id);
}

// --- banner ---

TEST_F(AdNetworkTest, BannerShowsOnceLoadedAndDisplayed) {
    make();
    ads->init(kAppKey, kAllUnits);
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    // Asked for before the load is done, so the request has to be remembered: the banner appears
    // by itself once the 0.5 seconds are over.
    ads->displayBanner();
    frames(4);  // 0.4 s of 0.5
    EXPECT_FALSE(ads->bannerVisible());
    frames(2);
    EXPECT_TRUE(ads->bannerVisible());
    EXPECT_EQ(ads->bannerPosition(), BannerPosition::Top);

    ads->hideBanner();
    EXPECT_FALSE(ads->bannerVisible());
    // Hiding keeps the loaded banner, so it is back at once without a new load or a frame.
    ads->displayBanner();
    EXPECT_TRUE(ads->bannerVisible());
}

TEST_F(AdNetworkTest, DestroyedBannerStaysGoneEvenWhenALoadWasUnderWay) {
    make();
    ads->init(kAppKey, kAllUnits);
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->displayBanner();
    ads->destroyBanner();
    // One second, twice the latency, so the load that was under way would have finished by now if
    // it had not been dropped.
    frames(10);
    ads->displayBanner();
    EXPECT_FALSE(ads->bannerVisible());
    // The one event comes from the video that init asked for; the destroyed banner raises none.
    EXPECT_THAT(take(), ElementsAre("RewardedVideoAvailabilityChanged(true)"));
}

TEST_F(AdNetworkTest, BannerClickOpensTheAdvertiserOutsideTheGame) {
    make(config(1.0, 0.0));
    ads->init(kAppKey, kAllUnits);
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->displayBanner();
    frames(1);
    take();
    ads->clickBanner();
    frames(1);
    EXPECT_THAT(take(), ElementsAre("BannerAdClicked", "BannerAdLeftApplication"));
}

// --- interstitial ---

TEST_F(AdNetworkTest, InterstitialStaysOnScreenUntilClosed) {
    make();
    ads->init(kAppKey, kAllUnits);
    frames(10);
    take();
    ads->loadInterstitial();
    // Two calls give a single Ready event below, because the second does not start a load of its
    // own.
    ads->loadInterstitial();  // joins the request under way
    frames(10);
    EXPECT_THAT(take(), ElementsAre("InterstitialAdReady"));
    ASSERT_TRUE(ads->isInterstitialReady());

    ads->showInterstitial();
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_TRUE(ads->fullScreenShowing());
    // Showing uses up the loaded ad, so another load is needed before the next show.
    EXPECT_FALSE(ads->isInterstitialReady());
    // Five seconds go by without effect: an interstitial has no countdown and stays until
    // closeInterstitial.
    frames(50);
    EXPECT_TRUE(ads->interstitialShowing());
    ads->clickInterstitial();
    ads->closeInterstitial();
    EXPECT_FALSE(ads->interstitialShowing());
    frames(1);
    EXPECT_THAT(take(), ElementsAre("InterstitialAdOpened", "InterstitialAdShowSucceeded",
                                    "InterstitialAdClicked", "InterstitialAdClosed"));
}

TEST_F(AdNetworkTest, ShowingWithoutAReadyInterstitialFails) {
    make();
    ads->init(kAppKey, kAllUnits);
    // The unit is initialised but nothing was loaded, so the code is 520 and not the 508 of a unit
    // that init did not name.
    ads->showInterstitial();
    frames(1);
    EXPECT_THAT(take(), ElementsAre("InterstitialAdShowFailed(520 No ad ready to show)"));
    EXPECT_FALSE(ads->interstitialShowing());
}

TEST_F(AdNetworkTest, LoadingWhileReadyAnswersReadyAgain) {
    make(config(1.0, 0.0));
    ads->init(kAppKey, kAllUnits);
    ads->loadInterstitial();
    frames(1);
    take();
    // The ad from the first load has not been shown yet. The caller still gets an answer, so code
    // that waits for Ready after each load does not hang.
    ads->loadInterstitial();
    frames(1);
    EXPECT_THAT(take(), ElementsAre("InterstitialAdReady"));
}

TEST_F(AdNetworkTest, AdsKeepLoadingWhileTheGameIsPaused) {
    make();
    // Scale 0 stops game time, yet the six frames below must still count as 0.6 seconds for the
    // loads.
    world.clock().setTimeScale(0.f);
    ads->init(kAppKey, kAllUnits);
    ads->loadInterstitial();
    frames(6);
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_TRUE(ads->isRewardedVideoAvailable());
}

// --- rewarded video ---

class RewardedVideoTest : public AdNetworkTest {
  protected:
    // Each test starts with a video ready, client-side callbacks on and an empty record. If no
    // video is ready, the fatal assertion fails SetUp and the test body is not run.
    void SetUp() override {
        AdNetworkTest::SetUp();
        make();
        ads->setClientSideCallbacks(true);
        ads->init(kAppKey, kAllUnits);
        frames(6);
        ASSERT_TRUE(ads->isRewardedVideoAvailable());
        take();
    }
};

TEST_F(RewardedVideoTest, WatchedToTheEndRewardsThenCloses) {
    ads->showRewardedVideo();
    EXPECT_TRUE(ads->rewardedShowing());
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    EXPECT_FLOAT_EQ(ads->rewardedSecondsLeft(), 3.f);
    frames(10);
    // Ten frames of 0.1 take one second off the three; the tolerance covers the rounding that adds
    // up over the steps.
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 2.f, 1e-4);
    // That makes 3.5 seconds in all, more than the video's length, so the countdown has to stop at
    // 0 and not go below.
    frames(25);
    EXPECT_FLOAT_EQ(ads->rewardedSecondsLeft(), 0.f);
    EXPECT_TRUE(ads->rewardedShowing());  // until the player closes it
    ads->closeRewardedVideo();
    // The first frame delivers the events of the close, and the rest give the next video its 0.5
    // seconds. It is announced only after the close, although the first one was on screen for far
    // longer than that.
    frames(6);
    EXPECT_THAT(
        take(),
        ElementsAre("RewardedVideoAvailabilityChanged(false)", "RewardedVideoAdOpened",
                    "RewardedVideoAdStarted", "RewardedVideoAdEnded",
                    "RewardedVideoAdRewarded(" + std::string(AdNetwork::kDefaultPlacement) + ")",
                    "RewardedVideoAdClosed", "RewardedVideoAvailabilityChanged(true)"));
}

TEST_F(RewardedVideoTest, ShowingAgainWhileOneShowsFails) {
    ads->showRewardedVideo();
    // Refused in the same way as a show with nothing loaded, and without touching the video that
    // is playing.
    ads->showRewardedVideo();
    frames(1);
    EXPECT_THAT(take(), ElementsAre("RewardedVideoAvailabilityChanged(false)",
                                    "RewardedVideoAdOpened", "RewardedVideoAdStarted",
                                    "RewardedVideoAdShowFailed(520 No ad ready to show)"));
    EXPECT_TRUE(ads->rewardedShowing()) << "the first one plays on";
}

TEST_F(AdNetworkTest, AVideoWithNoLengthEndsAsItStarts) {
    AdNetworkConfig c = config();
    c.videoSeconds = 0.f;
    make(c);
    ads->init(kAppKey, kAllUnits);
    frames(6);
    take();
    ads->showRewardedVideo();
    frames(1);
    // Start and end arrive in the same frame. There is no reward yet, although the video has
    // ended, because it has not been closed.
    EXPECT_THAT(take(),
                ElementsAre("RewardedVideoAvailabilityChanged(false)", "RewardedVideoAdOpened",
                            "RewardedVideoAdStarted", "RewardedVideoAdEnded"));
}

TEST_F(RewardedVideoTest, ClosedEarlyOnlyCloses) {
    ads->showRewardedVideo("Shop");
    // Two of the three seconds, so the video has not ended when it is closed and neither Ended nor
    // Rewarded may appear.
    frames(20);
    ads->closeRewardedVideo();
    frames(1);
    EXPECT_THAT(take(),
                ElementsAre("RewardedVideoAvailabilityChanged(false)", "RewardedVideoAdOpened",
                            "RewardedVideoAdStarted", "RewardedVideoAdClosed"));
}

TEST_F(RewardedVideoTest, WithoutClientSideCallbacksTheRewardIsNotRaisedHere) {
    ads->setClientSideCallbacks(false);
    ads->showRewardedVideo();
    // 3.1 seconds, so the video has run to its end and the callback setting alone decides about
    // the reward.
    frames(31);
    ads->closeRewardedVideo();
    frames(1);
    for (const auto& e : take())
        EXPECT_EQ(e.find("RewardedVideoAdRewarded"), std::string::npos);
}

TEST_F(RewardedVideoTest, CountdownRunsWhileTheGameIsPausedButHoldsInTheBackground) {
    world.clock().setTimeScale(0.f);
    ads->showRewardedVideo();
    frames(10);
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 2.f, 1e-4);
    // Time scale 0 did not hold the countdown, but the application's pause does: it stays at 2 for
    // ten frames and goes on to 1 after the return.
    ads->onApplicationPause(true);
    frames(10);
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 2.f, 1e-4);
    ads->onApplicationPause(false);
    frames(10);
    EXPECT_NEAR(ads->rewardedSecondsLeft(), 1.f, 1e-4);
}

// --- demand-only interstitial ---

TEST_F(AdNetworkTest, DemandOnlyInterstitialIsReadyPerInstance) {
    make();
    ads->init(kAppKey, kAllUnits);
    ads->loadDemandOnlyInterstitial("");
    frames(6);
    EXPECT_TRUE(ads->isDemandOnlyInterstitialReady(""));
    // Readiness is kept for each instance id, so loading one instance says nothing about another.
    EXPECT_FALSE(ads->isDemandOnlyInterstitialReady("other"));
    EXPECT_THAT(take(), ElementsAre("RewardedVideoAvailabilityChanged(true)",
                                    "InterstitialAdReadyDemandOnly()"));
}

// --- an empty network ---

TEST_F(AdNetworkTest, FillRateZeroFailsEveryLoadWithTheConfiguredError) {
    make(config(0.0));
    ads->init(kAppKey, kAllUnits);
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    ads->displayBanner();
    ads->loadInterstitial();
    ads->loadDemandOnlyInterstitial("x");
    // Six seconds, far beyond the latency, so a load that was merely slow would show up.
    frames(60);
    EXPECT_FALSE(ads->bannerVisible());
    EXPECT_FALSE(ads->isInterstitialReady());
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    // The failed video has no entry: availability was false before and stays false, so there is no
    // change to report.
    EXPECT_THAT(take(), ElementsAre("BannerAdLoadFailed(606 Nothing to serve)",
                                    "InterstitialAdLoadFailed(606 Nothing to serve)",
                                    "InterstitialAdLoadFailedDemandOnly(x 606)"));
}

// --- determinism ---

std::vector<bool> interstitialOutcomes(std::uint64_t seed) {
    World world;
    AdNetwork ads(world, config(0.5, 0.0, seed));
    ads.init(kAppKey, {AdUnit::Interstitial});
    std::vector<bool> out;
    for (int i = 0; i < 32; ++i) {
        ads.loadInterstitial();
        world.frame(0.02f);
        out.push_back(ads.isInterstitialReady());
        // A filled ad has to be shown and closed, or the next load would answer Ready from the
        // same ad and the outcomes would stay true from then on.
        if (ads.isInterstitialReady()) {
            ads.showInterstitial();
            ads.closeInterstitial();
        }
    }
    return out;
}

TEST_F(AdNetworkTest, TheSameSeedGivesTheSameRun) {
    const auto a = interstitialOutcomes(7);
    EXPECT_EQ(a, interstitialOutcomes(7));
    EXPECT_NE(a, interstitialOutcomes(8));
    // About 16 of the 32 are to be expected. The bounds allow 5 to 27, which only rules out a rate
    // that is close to never or always.
    const auto filled = std::count(a.begin(), a.end(), true);
    EXPECT_GT(filled, 4);
    EXPECT_LT(filled, 28);
}

}  // namespace
}  // namespace stripes

// The one ad manager of a run: created with the first scene, kept across loads, a later copy
// gone at once, and the network initialised after every scene load.
#include "engine/store/Preferences.h"
#include "game/frontend/BusSelectionScriptNew.h"
#include "game/progress/PrefKeys.h"
#include "tests/game/ads/AdsWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

// Runs the ad manager through real scene loads on a simulated phone and judges it by the log, the
// network's call counts and the cash saved in preferences. Loading LevelSelection brings in a
// second manager, which tests that the first stays the only one. For rewards a test opens the
// tiger screen after its last load, waits for a video to be ready, then watches it and reads the
// cash. Where the log is compared, the point at which the capture is opened decides which messages
// count.
class ManagerLifetime : public AdsWorld {
  protected:
    // The tiger selection screen, made in the loaded scene (it goes with the next load).
    BusSelectionScriptNew& openShop() {
        Object& shop = world.create("BusSelection");
        auto& screen = shop.add<BusSelectionScriptNew>();
        world.awaken(shop);
        return screen;
    }
    // Shows a rewarded video, lets it play to the end and closes it.
    void watchVideo() {
        // A failed ASSERT leaves only this helper; the calling test carries on to its own checks.
        ASSERT_TRUE(manager().isRewardedVideoAvailable());
        manager().ShowRewardedVideo();
        // Long enough for the video to finish. Closing after one second, as
        // AVideoClosedEarlyPaysNothing does, earns nothing.
        seconds(2.5f);
        ads->closeRewardedVideo();
        frames(2);
    }
    // The default of 0 makes a reward that was never paid read as no cash.
    int cash() { return Preferences::getInt(PrefKeys::UserCash, 0); }
};

TEST_F(ManagerLifetime, ThreeSceneLoadsInitialiseThreeTimesAndAVideoPaysOnce) {
    LogCapture log;
    startOnPhone();
    load(1);
    load(2);
    EXPECT_EQ(log.count("Level Loaded"), 3);
    EXPECT_EQ(ads->calls().init, 3);
    EXPECT_EQ(ads->calls().bannerLoads, 3);
    EXPECT_EQ(ads->calls().bannerDisplays, 3);
    // Initialising three times must not stack handlers: with three on the reward event, one video
    // could pay 3 * 500 = 1500 instead of 500.
    for (int e = 0; e < kAdEventCount; ++e)
        EXPECT_EQ(ads->handlerCount(AdEvent(e)), 1u) << adEventName(AdEvent(e));

    openShop();
    seconds(1.f);
    watchVideo();
    EXPECT_EQ(cash(), 500);
    // Leaves time for a late second payment to show up.
    seconds(3.f);
    EXPECT_EQ(cash(), 500);
}

TEST_F(ManagerLifetime, EachLoadLogsTheSceneNameAfterTwoSpaces) {
    LogCapture log;
    startOnPhone();
    load(1);
    EXPECT_TRUE(log.contains("Scene Loaded :  MainMenu"));
    EXPECT_TRUE(log.contains("Scene Loaded :  LevelSelection"));
}

TEST_F(ManagerLifetime, InitialisationRunsItsStepsInOrder) {
    makeApp();
    makeAds();
    makeScenes();
    // Opened after the services are made and read before any frame runs, so the list holds only
    // what the load itself logs. startOnPhone would not do here, since its frame adds the start
    // step's message.
    LogCapture log;
    scenes->loadNow(0);
    EXPECT_THAT(
        log.texts(),
        ElementsAre("AdNetwork.advertiserId : " + ads->advertiserId(),
                    "AdNetwork.validateIntegration", "Ad network integration: not initialised yet",
                    std::string("vanta-script: vanta version") + Application::engineVersion(),
                    "AdNetwork.init", "Ad network integration: not initialised yet",
                    "AdNetwork: calling banner ads", "vanta-script: LoadInterstitialButtonClicked",
                    "Level Loaded", "Scene Loaded :  MainMenu"));
    EXPECT_TRUE(ads->clientSideCallbacks());
    EXPECT_EQ(ads->userId(), "uniqueUserId");
    EXPECT_TRUE(ads->initialised());
    // One check comes before the init message and one after it, and both report the network as not
    // initialised yet, although it is by the time the load returns.
    EXPECT_EQ(ads->calls().integrationChecks, 2);
    EXPECT_EQ(ads->calls().interstitialLoads, 1);
    EXPECT_EQ(ads->bannerPosition(), BannerPosition::Top);

    seconds(1.f);
    EXPECT_TRUE(ads->bannerVisible());
    EXPECT_TRUE(ads->isInterstitialReady());
    EXPECT_TRUE(log.contains("vanta-script: I got BannerAdLoadedEvent"));
    EXPECT_TRUE(log.contains("vanta-script: I got InterstitialAdReadyEvent"));
}

TEST_F(ManagerLifetime, TheAppKeyComesFromTheSettingsAndIsNeverLogged) {
    // Opened before start-up so that the search covers initialisation as well as the second load.
    LogCapture log;
    startOnPhone();
    load(1);
    EXPECT_EQ(ISMediationManager::appKey.get(), kAppKey);
    EXPECT_FALSE(log.containsPart(kAppKey));
    EXPECT_FALSE(log.containsPart(kNativeUnit));
}

TEST_F(ManagerLifetime, StartStepClearsPauseHidesTheOverlayAndLogsOnce) {
    LogCapture log;
    makeApp();
    makeAds();
    makeScenes();
    scenes->loadNow(0);
    // Set between the load and the first frame, so that the start step has something to undo. Only
    // the overlay child is hidden; the manager's own object stays active.
    manager().isPause = true;
    overlay().setActive(true);
    frames(1);
    EXPECT_FALSE(manager().isPause);
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_TRUE(manager().object().activeSelf());
    load(1);
    frames(5);
    EXPECT_EQ(log.count("AdNetwork: mediation manager started"), 1);
}

TEST_F(ManagerLifetime, ASecondCopyDestroysItselfAndTheFirstKeepsServing) {
    startOnPhone();
    ISMediationManager* first = &manager();
    Object* firstOverlay = &overlay();
    // Start-up messages are left out, so the counts below belong to the second load alone. A copy
    // that had subscribed would make "Level Loaded" appear twice.
    LogCapture log;
    load(1);
    EXPECT_EQ(&manager(), first);
    EXPECT_EQ(managerCount(), 1);
    EXPECT_EQ(world.findObjectOfType<ISMediationManager>(), first);
    EXPECT_EQ(log.count("Level Loaded"), 1);  // the copy never subscribed
    EXPECT_EQ(log.count("AdNetwork: mediation manager started"), 0);

    manager().ShowInterstitial();
    EXPECT_TRUE(firstOverlay->activeSelf());
    // Past both the show at 1.5 s and the overlay's end at 1.8 s.
    seconds(2.f);
    EXPECT_FALSE(firstOverlay->activeSelf());
    EXPECT_TRUE(ads->interstitialShowing());
    ads->closeInterstitial();

    load(2);
    openShop();
    seconds(1.f);
    // Shows that the surviving manager still passes rewards on after the copy is gone, and pays
    // them once.
    watchVideo();
    EXPECT_EQ(cash(), 500);
}

TEST_F(ManagerLifetime, ARewardWithNoTigerScreenLivePaysNothing) {
    // The manager and the video work as usual here; only the screen that would pay the reward is
    // absent.
    startOnPhone();
    seconds(1.f);
    watchVideo();
    EXPECT_EQ(cash(), 0);
    frames(10);  // play goes on
    EXPECT_EQ(managerCount(), 1);
}

TEST_F(ManagerLifetime, AVideoClosedEarlyPaysNothing) {
    startOnPhone();
    load(2);
    openShop();
    seconds(1.f);
    manager().ShowRewardedVideo();
    seconds(1.f);
    ads->closeRewardedVideo();
    frames(2);
    EXPECT_EQ(cash(), 0);
}

TEST_F(ManagerLifetime, PassesTheAppsMovesToTheBackgroundOnToTheNetwork) {
    startOnPhone();
    seconds(1.f);
    // The exact list at the end also requires that showing the video logs nothing of its own.
    LogCapture log;
    manager().ShowRewardedVideo();
    app->setInBackground(true);
    // Longer than the 2.5 s in which watchVideo sees a video through, so time left over means that
    // playback stood still.
    seconds(3.f);
    EXPECT_GT(ads->rewardedSecondsLeft(), 1.9f);  // the video held while away
    app->setInBackground(false);
    EXPECT_THAT(log.texts(), ElementsAre("AdNetwork: application paused = True",
                                         "AdNetwork: application paused = False"));
}

}  // namespace
}  // namespace stripes::test

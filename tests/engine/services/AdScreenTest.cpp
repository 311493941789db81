/*
 * Steps a world in tenths of a second with a simulated ad network, the screen that draws its ads
 * and a game button beneath, and checks which presses get through. The fixture builds the network
 * and the button, a test asks the network to load and show an ad, and the frames that follow let
 * the screen catch up. Presses go in through the event system, so blocking is tested on the path
 * that input takes.
 */
#include "engine/services/AdScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace stripes {
namespace {

struct Tapped : Behaviour {
    int taps = 0;
    void Tap() { ++taps; }
};

class AdScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        registerUiTypes();
        TypeRegistry::global().add<Tapped>("Tapped").op("Tap", &Tapped::Tap);
        AdNetworkConfig c;
        // Two frames of 0.1 s cover this latency, so the frames(5) in the tests leaves a margin
        // before an ad is expected to be ready.
        c.network.latencySeconds = 0.2;
        c.videoSeconds = 2.f;
        ads = std::make_unique<AdNetwork>(world, c);
        ads->setClientSideCallbacks(true);
        ads->init("85460dcd", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
        Object& game = world.create("GameButton");
        tapped = &game.add<Tapped>();
        auto& b = game.add<Button>();
        b.target = game.ref();
        b.operation = "Tap";
        world.awaken(game);
        gameButton = &game;
    }
    void TearDown() override { Log::setStderr(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.1f);
    }

    // The world comes first because the members below are built on it and, being destroyed in
    // reverse order, go before it does. The screen is constructed while ads is still null, so it
    // has to find the network later.
    World world;
    Input input{world};
    EventSystem events{world};
    std::unique_ptr<AdNetwork> ads;
    AdScreen screen{world};
    Tapped* tapped = nullptr;
    Object* gameButton = nullptr;
};

TEST_F(AdScreenTest, AnInterstitialTakesEveryPressUntilItsCloseButton) {
    ads->loadInterstitial();
    frames(5);
    ASSERT_TRUE(ads->isInterstitialReady());
    ads->showInterstitial();
    frames(1);
    ASSERT_NE(screen.interstitial(), nullptr);
    EXPECT_TRUE(screen.interstitial()->activeInHierarchy());
    EXPECT_FALSE(events.press(*gameButton)) << "the game beneath takes no press";
    EXPECT_EQ(tapped->taps, 0);
    Object* close = screen.interstitial()->findChild("Close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(events.press(*close));
    // The press alone is not checked for closing the ad; a frame runs first so that network and
    // screen can both settle.
    frames(1);
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_FALSE(screen.interstitial()->activeInHierarchy());
    EXPECT_TRUE(events.press(*gameButton));
    EXPECT_EQ(tapped->taps, 1);
}

TEST_F(AdScreenTest, TheVideoCountsDownThenPaysOnClose) {
    int rewards = 0;
    ads->on(AdEvent::RewardedVideoAdRewarded, this, [&](const AdEventArgs&) { ++rewards; });
    frames(5);
    ASSERT_TRUE(ads->isRewardedVideoAvailable());
    ads->showRewardedVideo();
    frames(1);
    Text* countdown = screen.rewardedVideo()->findChild("Countdown")->get<Text>();
    EXPECT_EQ(countdown->text, "Reward in 2 s");
    // With the frame above this makes 26 frames, or 2.6 s, which is past the 2 s video.
    frames(25);
    EXPECT_EQ(countdown->text, "Reward earned - close the video");
    events.press(*screen.rewardedVideo()->findChild("Close"));
    frames(2);
    EXPECT_FALSE(screen.rewardedVideo()->activeInHierarchy());
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdScreenTest, TheBannerFollowsTheNetworkAndSurvivesSceneLoads) {
    ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    // Called with no frame since the load began, so the request to display must outlast the 0.2 s
    // latency.
    ads->displayBanner();
    frames(5);
    ASSERT_NE(screen.banner(), nullptr);
    EXPECT_TRUE(screen.banner()->activeInHierarchy());
    EXPECT_EQ(screen.banner()->scene(), 0) << "kept across scene loads";
    ads->hideBanner();
    frames(1);
    EXPECT_FALSE(screen.banner()->activeInHierarchy());
}

}  // namespace
}  // namespace stripes

#pragma once
// The ad-mediation client: banners, interstitials, rewarded videos and demand-only
// interstitials, served by a simulated network in-process (no real network).
//
// A System and a service: it advances its network in beginFrame with the frame's unscaled
// time, so ads keep loading while the game is paused, and delivers every event there, on the
// main thread, between frames. What the player sees of it (the banner strip, an interstitial
// with its close button, a rewarded video with its countdown) is state that the renderer
// draws and the player's close ends:
//   - banner: loadBanner, then displayBanner; bannerVisible() while loaded and displayed;
//   - interstitial: loadInterstitial -> InterstitialAdReady (or LoadFailed); showInterstitial
//     puts it on screen until closeInterstitial();
//   - rewarded video: init loads one and loads the next after each show; showRewardedVideo
//     plays it with a countdown; closeRewardedVideo() after the countdown raises
//     RewardedVideoAdRewarded then RewardedVideoAdClosed, closing early only the latter.
//
// Settings: the network conditions under the prefix "Ad" (see NetworkConditions) and
// "AdVideoSeconds", the length of a rewarded video (default "15").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/AdEvent.h"
#include "engine/services/NetworkConditions.h"
#include "engine/services/SimulatedNetwork.h"

namespace stripes {

class Settings;
class World;

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Standard };  // 320 x 50 points
enum class BannerPosition { Top, Bottom };

struct AdNetworkConfig {
    NetworkConditions network;
    float videoSeconds = 15.f;

    // A malformed value throws SceneError naming the key.
    static AdNetworkConfig fromSettings(const Settings& settings);
};

// How often each call was made; what tests and the inspector look at.
struct AdNetworkCalls {
    int init = 0;
    int integrationChecks = 0;
    int bannerLoads = 0;
    int bannerDisplays = 0;
    int bannerHides = 0;
    int bannerDestroys = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int demandOnlyLoads = 0;
};

class AdNetwork : public System {
  public:
    static constexpr const char* kDefaultPlacement = "DefaultRewardedVideo";
    static constexpr int kBannerWidth = 320;
    static constexpr int kBannerHeight = 50;

    AdNetwork(World& world, AdNetworkConfig config = {});
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Null in a world without one.
    static AdNetwork* of(World& world);

    // --- the calls the game makes ---
    // On: the reward event is raised on the device; off: the reward is left to a server.
    void setClientSideCallbacks(bool on);
    // The device's advertising id (made up from the seed; the same for a whole run).
    std::string advertiserId() const;
    // Writes a diagnostic of the integration to the log; never the app key.
    void validateIntegration();
    void setUserId(std::string userId);
    // Starts the network for these units; a rewarded video starts loading at once. Calling it
    // again (every scene load) counts but changes nothing.
    void init(const std::string& appKey, const std::vector<AdUnit>& units);
    void loadBanner(BannerSize size, BannerPosition position);
    void displayBanner();
    void hideBanner();
    void destroyBanner();
    // One request at a time: a load while one is under way joins it; a load while an ad is
    // ready answers InterstitialAdReady again.
    void loadInterstitial();
    bool isInterstitialReady() const;
    void showInterstitial();
    bool isRewardedVideoAvailable() const;
    void showRewardedVideo(const std::string& placement = kDefaultPlacement);
    void loadDemandOnlyInterstitial(const std::string& instanceId);
    bool isDemandOnlyInterstitialReady(const std::string& instanceId) const;
    // The app went to the background (true) or came back (false); a video's countdown holds
    // while the app is away.
    void onApplicationPause(bool paused);

    // --- events ---
    // One handler per owner and event: registering again for the same owner is ignored.
    void on(AdEvent event, const void* owner, AdHandler handler);
    void off(const void* owner);
    size_t handlerCount(AdEvent event) const;
    // Raises an event at the next delivery, as the network does.
    void post(AdEvent event, AdEventArgs args = {});

    // --- what the player sees and does ---
    bool bannerVisible() const { return bannerLoaded_ && bannerDisplayed_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    void clickBanner();  // opens the advertiser's page outside the game
    bool interstitialShowing() const { return interstitialShowing_; }
    void clickInterstitial();
    void closeInterstitial();
    bool rewardedShowing() const { return rewardedShowing_; }
    float rewardedSecondsLeft() const { return rewardedLeft_; }
    void closeRewardedVideo();
    // True while an interstitial or a video covers the game and takes every press.
    bool fullScreenShowing() const { return interstitialShowing_ || rewardedShowing_; }

    bool initialised() const { return initialised_; }
    bool clientSideCallbacks() const { return clientSideCallbacks_; }
    const std::string& userId() const { return userId_; }
    const AdNetworkCalls& calls() const { return calls_; }
    const AdNetworkConfig& config() const { return config_; }

    void beginFrame(World& world) override;

  private:
    struct Entry {
        AdEvent event;
        const void* owner;
        AdHandler handler;
    };
    bool hasUnit(AdUnit unit) const;
    AdError failure() const;
    AdError notInitialised() const;
    void loadRewardedVideo();
    void deliver(AdEvent event, const AdEventArgs& args);

    World& world_;
    AdNetworkConfig config_;
    SimulatedNetwork network_;
    std::vector<Entry> handlers_;
    bool clientSideCallbacks_ = false;
    std::string userId_;
    bool initialised_ = false;
    std::vector<AdUnit> units_;
    bool paused_ = false;
    AdNetworkCalls calls_;

    bool bannerLoaded_ = false;
    bool bannerDisplayed_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    std::uint64_t bannerGeneration_ = 0;  // a destroy outdates the answers under way

    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool interstitialShowing_ = false;

    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;
    bool rewardedShowing_ = false;
    float rewardedLeft_ = 0.f;
    std::string rewardedPlacement_;

    std::vector<std::string> demandOnlyReady_;
};

}  // namespace stripes

#pragma once
// The events of the ad-mediation network and what each one carries.
#include <functional>
#include <string>

namespace stripes {

enum class AdEvent {
    BannerAdLoaded,
    BannerAdLoadFailed,  // error
    BannerAdClicked,
    BannerAdScreenPresented,
    BannerAdScreenDismissed,
    BannerAdLeftApplication,
    InterstitialAdReady,
    InterstitialAdLoadFailed,  // error
    InterstitialAdShowSucceeded,
    InterstitialAdShowFailed,  // error
    InterstitialAdClicked,
    InterstitialAdOpened,
    InterstitialAdClosed,
    InterstitialAdReadyDemandOnly,       // instance id
    InterstitialAdLoadFailedDemandOnly,  // instance id, error
    InterstitialAdShowFailedDemandOnly,  // instance id, error
    InterstitialAdClickedDemandOnly,     // instance id
    InterstitialAdOpenedDemandOnly,      // instance id
    InterstitialAdClosedDemandOnly,      // instance id
    RewardedVideoAdOpened,
    RewardedVideoAdClosed,
    RewardedVideoAvailabilityChanged,  // available
    RewardedVideoAdStarted,
    RewardedVideoAdEnded,
    RewardedVideoAdRewarded,    // placement
    RewardedVideoAdShowFailed,  // error
};
inline constexpr int kAdEventCount = 26;

// "BannerAdLoaded", ...: for diagnostics.
const char* adEventName(AdEvent event);

struct AdError {
    int code = 0;
    std::string description;
};

struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// The payload of an event; each event fills the parts its kind carries (see AdEvent).
struct AdEventArgs {
    AdError error;
    std::string instanceId;
    AdPlacement placement;
    bool available = false;
};

using AdHandler = std::function<void(const AdEventArgs&)>;

}  // namespace stripes

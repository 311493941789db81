/*
 * Gives each ad event a printable name by using the enum value as an index into a fixed table.
 */
#include "engine/services/AdEvent.h"

namespace stripes {

const char* adEventName(AdEvent event) {
    // The entries follow the order of AdEvent, so a new event needs its name at the same position
    // and kAdEventCount raised with it.
    static const char* const names[kAdEventCount] = {
        "BannerAdLoaded",
        "BannerAdLoadFailed",
        "BannerAdClicked",
        "BannerAdScreenPresented",
        "BannerAdScreenDismissed",
        "BannerAdLeftApplication",
        "InterstitialAdReady",
        "InterstitialAdLoadFailed",
        "InterstitialAdShowSucceeded",
        "InterstitialAdShowFailed",
        "InterstitialAdClicked",
        "InterstitialAdOpened",
        "InterstitialAdClosed",
        "InterstitialAdReadyDemandOnly",
        "InterstitialAdLoadFailedDemandOnly",
        "InterstitialAdShowFailedDemandOnly",
        "InterstitialAdClickedDemandOnly",
        "InterstitialAdOpenedDemandOnly",
        "InterstitialAdClosedDemandOnly",
        "RewardedVideoAdOpened",
        "RewardedVideoAdClosed",
        "RewardedVideoAvailabilityChanged",
        "RewardedVideoAdStarted",
        "RewardedVideoAdEnded",
        "RewardedVideoAdRewarded",
        "RewardedVideoAdShowFailed",
    };
    const int i = int(event);
    // A number cast to AdEvent that lies outside 0 to 25 gets the fallback text instead of an
    // out-of-range read.
    return i >= 0 && i < kAdEventCount ? names[i] : "UnknownAdEvent";
}

}  // namespace stripes

#pragma once
// The game's one gateway to the ad-mediation network. It lives for the whole run (a second
// copy that arrives with a later scene destroys itself), initialises the network after every
// scene load, keeps a banner at the top, shows interstitials behind a short loading overlay,
// tells the tiger selection screen whether a rewarded video can be shown and shows it, and
// turns the reward event into that screen's cash reward. Everything it does is logged; a
// failure of the network is only logged and play goes on.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "engine/services/AdEvent.h"

namespace stripes {

class AdNetwork;
class Object;
struct SceneInfo;

class ISMediationManager : public Behaviour {
  public:
    static void describe(TypeBuilder<ISMediationManager>& type);

    // The mediation app key, a build setting: taken from the settings ("appKey") when the
    // first manager is created, if nobody set it before.
    static ClassWide<std::string> appKey;
    static ClassWide<std::string> INTERSTITIAL_INSTANCE_ID;
    // The loading overlay; not the manager's own object, and kept across loads with it.
    Ref<Object> loadingObj;
    // Set by the pause button just before it asks for an interstitial: show it at once.
    bool isPause = false;
    // The surviving manager; empty until the first one has been created.
    static ClassWide<Ref<ISMediationManager>> instance;

    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool isRewardedVideoAvailable();
    void ShowRewardedVideo();
    void LoadInterstitial();
    void LoadDemandOnlyInterstitial();
    void ShowDemandOnlyInterstitial();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    void AdsCallingAfterWait();
    void LoadingActive();
    void OnLevelFinishedLoading(const SceneInfo& scene);
    void EventsIntitialized();
    void registerHandlers(AdNetwork& sdk);
    AdNetwork* sdk() const;
    bool isSurvivor() const;

    // The network's events, registered in this order.
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                                 const AdError& error);
    void InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                                 const AdError& error);
    void InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);
};

}  // namespace stripes

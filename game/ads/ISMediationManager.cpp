/*
 * Keeps one manager alive across scene loads and passes the game's ad requests to the AdNetwork
 * service. onCreate decides through the class-wide instance which copy survives, and only that
 * copy subscribes to scene loads. After each load it registers its handlers, initialises the
 * network and asks for a banner and an interstitial. ShowInterstitial puts timers between the
 * request and the ad, unless isPause is set. Events return through the handlers, which log, do
 * nothing or, for a finished reward, call the bus selection screen.
 */
#include "game/ads/ISMediationManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdNetwork.h"
#include "game/frontend/BusSelectionScriptNew.h"

namespace stripes {
namespace {

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

ClassWide<std::string> ISMediationManager::appKey{""};
ClassWide<std::string> ISMediationManager::INTERSTITIAL_INSTANCE_ID{""};
ClassWide<Ref<ISMediationManager>> ISMediationManager::instance{Ref<ISMediationManager>()};

// Looked up afresh on each call and possibly null, so every caller here tests the result before
// using it.
AdNetwork* ISMediationManager::sdk() const {
    return AdNetwork::of(world());
}

// False for a duplicate that asked for its own destruction in onCreate, as instance still refers
// to the first manager.
bool ISMediationManager::isSurvivor() const {
    return instance.get().get() == this;
}

// --- lifetime ---

void ISMediationManager::onCreate() {
    if (instance.get()) {
        // A copy that came with a later scene: the first manager serves the whole run.
        world().destroy(object());
        // Leaving here keeps the duplicate from replacing instance and from being kept across
        // loads.
        return;
    }
    instance = refAs(this);
    // Settings are consulted only while no key is set, so a key assigned earlier stays in force.
    if (appKey.get().empty())
        appKey = Settings::of(world()).getOr("appKey", "");
    // The scene subscription and the network handlers both belong to this object, so it has to
    // outlast the scene it came from.
    world().keepAcrossLoads(object());
}

void ISMediationManager::onEnable() {
    // Without this test a duplicate could subscribe as well, and the ad setup would run twice for
    // one scene load.
    if (!isSurvivor())
        return;
    if (auto* scenes = world().service<SceneManager>()) {
        // The lambda holds a raw this, which is also the subscription's key; onDisable must remove
        // it before the object goes away.
        scenes->subscribeLoaded(this,
                                [this](const SceneInfo& scene) { OnLevelFinishedLoading(scene); });
    }
}

// A duplicate may come through here without having subscribed. It passes its own address as the
// key, not the survivor's.
void ISMediationManager::onDisable() {
    if (auto* scenes = world().service<SceneManager>())
        scenes->unsubscribeLoaded(this);
}

// Removes the handlers under the same owner key that registerHandlers passes to the network.
void ISMediationManager::onDestroy() {
    if (AdNetwork* ads = sdk())
        ads->off(this);
}

// Clears the pause flag and hides the overlay, whatever state the scene data gave them. A missing
// overlay only causes a warning, because the later uses of loadingObj test it again.
void ISMediationManager::onStart() {
    isPause = false;
    if (loadingObj)
        loadingObj->setActive(false);
    else
        Log::warn("ISMediationManager: no loading overlay (loadingObj) is wired");
    Log::info("AdNetwork: mediation manager started");
}

// Forwards the application's state to the network. It leaves isPause alone, which is a separate
// flag that ShowInterstitial reads.
void ISMediationManager::onApplicationPause(bool paused) {
    Log::info(std::string("AdNetwork: application paused = ") + trueFalse(paused));
    if (AdNetwork* ads = sdk())
        ads->onApplicationPause(paused);
}

// --- initialisation after every scene load ---

void ISMediationManager::OnLevelFinishedLoading(const SceneInfo& scene) {
    // The full setup runs again for each loaded scene, on the same surviving manager, and its log
    // lines come before the two below.
    EventsIntitialized();
    Log::info("Level Loaded");
    Log::info("Scene Loaded :  " + scene.name);
}

void ISMediationManager::EventsIntitialized() {
    AdNetwork* ads = sdk();
    if (ads)
        ads->setClientSideCallbacks(true);
    // The log lines are written even without a network; the advertiser id is then empty.
    Log::info("AdNetwork.advertiserId : " + (ads ? ads->advertiserId() : std::string()));
    Log::info("AdNetwork.validateIntegration");
    if (ads)
        ads->validateIntegration();
    Log::info(std::string("vanta-script: vanta version") + Application::engineVersion());
    // Handlers are in place before init and the load requests, so an event raised during those
    // calls already has a receiver.
    if (ads)
        registerHandlers(*ads);
    Log::info("AdNetwork.init");
    if (ads) {
        ads->setUserId("uniqueUserId");
        ads->validateIntegration();
        ads->init(appKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
        ads->loadBanner(BannerSize::Standard, BannerPosition::Top);
    }
    // These two stand outside the block because each tests for the network itself and logs its
    // request either way.
    ShowBanner();
    LoadInterstitial();
}

void ISMediationManager::registerHandlers(AdNetwork& ads) {
    // The network keeps one entry per manager and event, so registering after every scene
    // load leaves each handler registered once.
    const Ref<ISMediationManager> self = refAs(this);
    // Takes a plain function pointer, so the lambdas below cannot capture anything; the manager
    // reaches them as their first argument.
    auto on = [&](AdEvent event, void (*handler)(ISMediationManager&, const AdEventArgs&)) {
        // self and handler are copied into the stored closure, since both locals end with this
        // function. Going through the Ref instead of this means an event that arrives after the
        // manager is gone is dropped.
        ads.on(event, this, [self, handler](const AdEventArgs& args) {
            if (ISMediationManager* m = self.get())
                handler(*m, args);
        });
    };
    using M = ISMediationManager;
    using A = const AdEventArgs&;
    // Each entry unpacks from the shared argument struct just what its handler needs: an error, an
    // instance id, an availability flag, a placement or nothing.
    on(AdEvent::BannerAdLoaded, [](M& m, A) { m.BannerAdLoadedEvent(); });
    on(AdEvent::BannerAdLoadFailed, [](M& m, A a) { m.BannerAdLoadFailedEvent(a.error); });
    on(AdEvent::BannerAdClicked, [](M& m, A) { m.BannerAdClickedEvent(); });
    on(AdEvent::BannerAdScreenPresented, [](M& m, A) { m.BannerAdScreenPresentedEvent(); });
    on(AdEvent::BannerAdScreenDismissed, [](M& m, A) { m.BannerAdScreenDismissedEvent(); });
    on(AdEvent::BannerAdLeftApplication, [](M& m, A) { m.BannerAdLeftApplicationEvent(); });
    on(AdEvent::InterstitialAdReady, [](M& m, A) { m.InterstitialAdReadyEvent(); });
    on(AdEvent::InterstitialAdLoadFailed,
       [](M& m, A a) { m.InterstitialAdLoadFailedEvent(a.error); });
    on(AdEvent::InterstitialAdShowSucceeded, [](M& m, A) { m.InterstitialAdShowSucceededEvent(); });
    on(AdEvent::InterstitialAdShowFailed,
       [](M& m, A a) { m.InterstitialAdShowFailedEvent(a.error); });
    on(AdEvent::InterstitialAdClicked, [](M& m, A) { m.InterstitialAdClickedEvent(); });
    on(AdEvent::InterstitialAdOpened, [](M& m, A) { m.InterstitialAdOpenedEvent(); });
    on(AdEvent::InterstitialAdClosed, [](M& m, A) { m.InterstitialAdClosedEvent(); });
    on(AdEvent::InterstitialAdReadyDemandOnly,
       [](M& m, A a) { m.InterstitialAdReadyDemandOnlyEvent(a.instanceId); });
    on(AdEvent::InterstitialAdLoadFailedDemandOnly,
       [](M& m, A a) { m.InterstitialAdLoadFailedDemandOnlyEvent(a.instanceId, a.error); });
    on(AdEvent::InterstitialAdShowFailedDemandOnly,
       [](M& m, A a) { m.InterstitialAdShowFailedDemandOnlyEvent(a.instanceId, a.error); });
    on(AdEvent::InterstitialAdClickedDemandOnly,
       [](M& m, A a) { m.InterstitialAdClickedDemandOnlyEvent(a.instanceId); });
    on(AdEvent::InterstitialAdOpenedDemandOnly,
       [](M& m, A a) { m.InterstitialAdOpenedDemandOnlyEvent(a.instanceId); });
    on(AdEvent::InterstitialAdClosedDemandOnly,
       [](M& m, A a) { m.InterstitialAdClosedDemandOnlyEvent(a.instanceId); });
    on(AdEvent::RewardedVideoAdOpened, [](M& m, A) { m.RewardedVideoAdOpenedEvent(); });
    on(AdEvent::RewardedVideoAdClosed, [](M& m, A) { m.RewardedVideoAdClosedEvent(); });
    on(AdEvent::RewardedVideoAvailabilityChanged,
       [](M& m, A a) { m.RewardedVideoAvailabilityChangedEvent(a.available); });
    on(AdEvent::RewardedVideoAdStarted, [](M& m, A) { m.RewardedVideoAdStartedEvent(); });
    on(AdEvent::RewardedVideoAdEnded, [](M& m, A) { m.RewardedVideoAdEndedEvent(); });
    on(AdEvent::RewardedVideoAdRewarded,
       [](M& m, A a) { m.RewardedVideoAdRewardedEvent(a.placement); });
    on(AdEvent::RewardedVideoAdShowFailed,
       [](M& m, A a) { m.RewardedVideoAdShowFailedEvent(a.error); });
}

// --- banner ---

void ISMediationManager::ShowBanner() {
    Log::info("AdNetwork: calling banner ads");
    if (AdNetwork* ads = sdk())
        ads->displayBanner();
}

void ISMediationManager::HideBanner() {
    Log::info("Banner Hide");
    if (AdNetwork* ads = sdk())
        ads->hideBanner();
}

void ISMediationManager::DestroyBanner() {
    Log::info("Banner Hide");
    if (AdNetwork* ads = sdk())
        ads->destroyBanner();
}

// --- interstitial ---

void ISMediationManager::ShowInterstitial() {
    // Two routes lead to the ad: at once when isPause is set, otherwise behind the overlay and two
    // timers.
    if (isPause) {
        // The pause button has stopped game time: a wait would never end.
        AdsCallingAfterWait();
        // The flag serves for one call; unless it is set again, the next call takes the delayed
        // route.
        isPause = false;
        return;
    }
    if (loadingObj)
        loadingObj->setActive(true);
    // Counted from this call, the ad is requested at 1.5 s and the overlay goes at 1.8 s, so it
    // still covers the first 0.3 s after the request.
    invoke<&ISMediationManager::AdsCallingAfterWait>(1.5f);
    // Runs on its own timer, so the overlay is removed even when no ad was ready or the device is
    // not a phone.
    invoke<&ISMediationManager::LoadingActive>(1.8f);
}

void ISMediationManager::AdsCallingAfterWait() {
    Application* app = Application::of(world());
    // Off a phone, or without an Application, nothing is shown and no new interstitial is
    // requested.
    if (!app || !app->isPhone())
        return;
    AdNetwork* ads = sdk();
    // A ready ad is shown and its replacement requested 2 s later, which is 3.5 s after a delayed
    // ShowInterstitial. With none ready, this call shows nothing and asks for one at once, for a
    // later call to use.
    if (ads && ads->isInterstitialReady()) {
        Log::info("AdNetwork: calling interstitial ads");
        ads->showInterstitial();
        invoke<&ISMediationManager::LoadInterstitial>(2.f);
    } else {
        Log::info("<color=red> No Ad Is ready  </color>");
        LoadInterstitial();
    }
}

// Despite its name it only switches the overlay off; ShowInterstitial is what switches it on.
void ISMediationManager::LoadingActive() {
    if (loadingObj)
        loadingObj->setActive(false);
}

// Reached after every scene load and from both outcomes of AdsCallingAfterWait on a phone, so
// requests can repeat while an ad is already loaded.
void ISMediationManager::LoadInterstitial() {
    Log::info("vanta-script: LoadInterstitialButtonClicked");
    if (AdNetwork* ads = sdk())
        ads->loadInterstitial();
}

void ISMediationManager::LoadDemandOnlyInterstitial() {
    Log::info("vanta-script: LoadDemandOnlyInterstitialButtonClicked");
    if (AdNetwork* ads = sdk())
        ads->loadDemandOnlyInterstitial(INTERSTITIAL_INSTANCE_ID);
}

void ISMediationManager::ShowDemandOnlyInterstitial() {
    Log::info("vanta-script: ShowDemandOnlyInterstitialButtonClicked");
    AdNetwork* ads = sdk();
    if (!ads || !ads->isDemandOnlyInterstitialReady(INTERSTITIAL_INSTANCE_ID))
        Log::info("AdNetwork.isDemandOnlyInterstitialReady returned false");
}

// --- rewarded video ---

bool ISMediationManager::isRewardedVideoAvailable() {
    AdNetwork* ads = sdk();
    // Without a network the && stops early and the answer is false, so callers need no check of
    // their own.
    const bool available = ads && ads->isRewardedVideoAvailable();
    Log::info(std::string("Rewarded Video Available : ") + trueFalse(available));
    return available;
}

// Returns without a result: the reward comes later, if at all, through
// RewardedVideoAdRewardedEvent. Availability is not tested here; isRewardedVideoAvailable is the
// separate question to ask first.
void ISMediationManager::ShowRewardedVideo() {
    if (AdNetwork* ads = sdk())
        ads->showRewardedVideo();
}

// --- the network's events ---

void ISMediationManager::BannerAdLoadedEvent() {
    Log::info("vanta-script: I got BannerAdLoadedEvent");
}

void ISMediationManager::BannerAdLoadFailedEvent(const AdError& error) {
    Log::info("vanta-script: I got BannerAdLoadFailedEvent, code: " + std::to_string(error.code) +
              ", description : " + error.description);
}

void ISMediationManager::BannerAdClickedEvent() {
    Log::info("vanta-script: I got BannerAdClickedEvent");
}

void ISMediationManager::BannerAdScreenPresentedEvent() {
    Log::info("vanta-script: I got BannerAdScreenPresentedEvent");
}

void ISMediationManager::BannerAdScreenDismissedEvent() {
    Log::info("vanta-script: I got BannerAdScreenDismissedEvent");
}

void ISMediationManager::BannerAdLeftApplicationEvent() {
    Log::info("vanta-script: I got BannerAdLeftApplicationEvent");
}

void ISMediationManager::InterstitialAdReadyEvent() {
    Log::info("vanta-script: I got InterstitialAdReadyEvent");
}

// Only logs, with no retry from here. The next request comes from a scene load, from
// AdsCallingAfterWait or from a direct call to LoadInterstitial.
void ISMediationManager::InterstitialAdLoadFailedEvent(const AdError& error) {
    Log::info("vanta-script: I got InterstitialAdLoadFailedEvent, code: " +
              std::to_string(error.code) + ", description : " + error.description);
}

void ISMediationManager::InterstitialAdShowSucceededEvent() {
    Log::info("vanta-script: I got InterstitialAdShowSucceededEvent");
}

// The reload timer that AdsCallingAfterWait starts after asking for the ad does not depend on this
// event, so a replacement is still requested.
void ISMediationManager::InterstitialAdShowFailedEvent(const AdError& error) {
    Log::info("vanta-script: I got InterstitialAdShowFailedEvent, code :  " +
              std::to_string(error.code) + ", description : " + error.description);
}

void ISMediationManager::InterstitialAdClickedEvent() {
    Log::info("vanta-script: I got InterstitialAdClickedEvent");
}

void ISMediationManager::InterstitialAdOpenedEvent() {
    Log::info("vanta-script: I got InterstitialAdOpenedEvent");
}

// Closing the ad does not start the next load; the 2 s timer in AdsCallingAfterWait does, even if
// the ad is still open.
void ISMediationManager::InterstitialAdClosedEvent() {
    Log::info("vanta-script: I got InterstitialAdClosedEvent");
}

// The demand-only handlers also receive the instance id and write it to the log, which tells
// several instances apart.
void ISMediationManager::InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId) {
    Log::info("vanta-script: I got InterstitialAdReadyDemandOnlyEvent for instance: " + instanceId);
}

void ISMediationManager::InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId,
                                                                 const AdError& error) {
    Log::info("vanta-script: I got InterstitialAdLoadFailedDemandOnlyEvent for instance: " +
              instanceId + ", error code: " + std::to_string(error.code) +
              ",error description : " + error.description);
}

void ISMediationManager::InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId,
                                                                 const AdError& error) {
    Log::info("vanta-script: I got InterstitialAdShowFailedDemandOnlyEvent for instance: " +
              instanceId + ", error code :  " + std::to_string(error.code) +
              ",error description : " + error.description);
}

void ISMediationManager::InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId) {
    Log::info("vanta-script: I got InterstitialAdClickedDemandOnlyEvent for instance: " +
              instanceId);
}

void ISMediationManager::InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId) {
    Log::info("vanta-script: I got InterstitialAdOpenedDemandOnlyEvent for instance: " +
              instanceId);
}

void ISMediationManager::InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId) {
    Log::info("vanta-script: I got InterstitialAdClosedDemandOnlyEvent for instance: " +
              instanceId);
}

void ISMediationManager::RewardedVideoAdOpenedEvent() {
}
// Closing gives no reward by itself, so it does not matter here whether this event comes before or
// after the rewarded one.
void ISMediationManager::RewardedVideoAdClosedEvent() {
}
// The flag is not stored, because isRewardedVideoAvailable asks the network each time.
void ISMediationManager::RewardedVideoAvailabilityChangedEvent(bool) {
}
void ISMediationManager::RewardedVideoAdStartedEvent() {
}
void ISMediationManager::RewardedVideoAdEndedEvent() {
}

// The one handler that changes the game. The screen is looked up when the event arrives, so if
// none is loaded by then, nothing is given.
void ISMediationManager::RewardedVideoAdRewardedEvent(const AdPlacement&) {
    // The reward is always the screen's own; the placement's reward data is not used.
    if (auto* screen = world().findObjectOfType<BusSelectionScriptNew>())
        screen->RewardGive();
}

void ISMediationManager::RewardedVideoAdShowFailedEvent(const AdError&) {
}

// Exposes fields and operations by name to data. A value given to isPause there lasts only until
// onStart, which resets it, so it has to be set during play to have an effect.
void ISMediationManager::describe(TypeBuilder<ISMediationManager>& type) {
    type.field("loadingObj", &ISMediationManager::loadingObj)
        .field("isPause", &ISMediationManager::isPause)
        .op("ShowInterstitial", &ISMediationManager::ShowInterstitial)
        .op("ShowBanner", &ISMediationManager::ShowBanner)
        .op("HideBanner", &ISMediationManager::HideBanner)
        .op("DestroyBanner", &ISMediationManager::DestroyBanner)
        .op("ShowRewardedVideo", &ISMediationManager::ShowRewardedVideo)
        .op("LoadInterstitial", &ISMediationManager::LoadInterstitial)
        .op("LoadDemandOnlyInterstitial", &ISMediationManager::LoadDemandOnlyInterstitial)
        .op("ShowDemandOnlyInterstitial", &ISMediationManager::ShowDemandOnlyInterstitial)
        .op("AdsCallingAfterWait", &ISMediationManager::AdsCallingAfterWait)
        .op("LoadingActive", &ISMediationManager::LoadingActive);
}

}  // namespace stripes

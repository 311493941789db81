/*
 * Turns the game's ad calls into events that registered handlers receive later, and keeps the
 * state that the screen reads. Load calls go to network_, whose answers set the ready flags and
 * deliver at once; outcomes known during a call are queued with post, so a handler does not run
 * inside the call that caused it. Show calls use up a ready ad and set a showing flag, which only
 * the matching close call clears. beginFrame runs the video countdown and then advances network_.
 * No load request goes out before init has succeeded.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdSettings.h"
#include "engine/services/SettingText.h"

namespace stripes {
namespace {

constexpr int kNotInitialisedCode = 508;
constexpr int kNothingToShowCode = 520;

const char* unitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::RewardedVideo:
            return "RewardedVideo";
        case AdUnit::Interstitial:
            return "Interstitial";
        case AdUnit::Banner:
            break;
    }
    return "Banner";
}

AdEventArgs withError(AdError error) {
    AdEventArgs args;
    args.error = std::move(error);
    return args;
}

AdEventArgs forInstance(const std::string& instanceId, AdError error = {}) {
    AdEventArgs args;
    args.instanceId = instanceId;
    args.error = std::move(error);
    return args;
}

AdEventArgs availability(bool available) {
    AdEventArgs args;
    args.available = available;
    return args;
}

const AdError kNothingToShow{kNothingToShowCode, "No ad ready to show"};

}  // namespace

AdNetworkConfig AdNetworkConfig::fromSettings(const Settings& settings) {
    AdNetworkConfig c;
    c.network = NetworkConditions::fromSettings(settings, "Ad");
    // The fallback of 15 seconds is the member initialiser. A setting of 0 is allowed and makes a
    // video count as watched as soon as it is shown.
    c.videoSeconds = float(settingNumber(settings, "AdVideoSeconds", c.videoSeconds, 0.0, 3600.0,
                                         "a number of seconds from 0 to 3600"));
    return c;
}

// config has been moved from by the time network_ is built, so network_ reads config_, which must
// stay declared before it in the class.
AdNetwork::AdNetwork(World& world, AdNetworkConfig config)
    : world_(world), config_(std::move(config)), network_(config_.network) {
    world_.addSystem(*this, SystemOrder::AdNetwork);
    world_.provide<AdNetwork>(*this);
}

AdNetwork::~AdNetwork() {
    world_.removeSystem(*this);
    world_.withdraw<AdNetwork>(*this);
}

AdNetwork* AdNetwork::of(World& world) {
    return world.service<AdNetwork>();
}

void AdNetwork::setClientSideCallbacks(bool on) {
    clientSideCallbacks_ = on;
}

std::string AdNetwork::advertiserId() const {
    // A made-up device id in the usual 8-4-4-4-12 shape, fixed by the seed.
    std::mt19937_64 random(config_.network.seed ^ 0x5eed5eedULL);
    // The generator is seeded afresh in each call, so every call gives the same id. a supplies the
    // first three groups and b the last two; 32 digits, 4 dashes and the terminator take 37 of the
    // 40 chars.
    const unsigned long long a = random(), b = random();
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", a >> 32,
                  (a >> 16) & 0xffff, a & 0xffff, b >> 48, b & 0xffffffffffffULL);
    return text;
}

void AdNetwork::validateIntegration() {
    ++calls_.integrationChecks;
    if (!initialised_) {
        Log::info("Ad network integration: not initialised yet");
        return;
    }
    std::string units;
    for (AdUnit u : units_)
        units += (units.empty() ? "" : ", ") + std::string(unitName(u));
    Log::info("Ad network integration: initialised; units " + units + "; client-side callbacks " +
              (clientSideCallbacks_ ? "on" : "off"));
}

void AdNetwork::setUserId(std::string userId) {
    userId_ = std::move(userId);
}

void AdNetwork::init(const std::string& appKey, const std::vector<AdUnit>& units) {
    ++calls_.init;
    if (initialised_)
        return;
    // A rejected key leaves initialised_ false, so a later call with a valid key can still start
    // the network.
    if (!isValidAppKey(appKey)) {
        Log::warn("Ad network: the app key is not valid; no ads will load");
        return;
    }
    // Has to come before the hasUnit call, which answers false for every unit until this is set.
    initialised_ = true;
    units_ = units;
    if (hasUnit(AdUnit::RewardedVideo))
        loadRewardedVideo();
}

bool AdNetwork::hasUnit(AdUnit unit) const {
    return initialised_ && std::find(units_.begin(), units_.end(), unit) != units_.end();
}

AdError AdNetwork::failure() const {
    return AdError{config_.network.failureCode, config_.network.failureDescription};
}

AdError AdNetwork::notInitialised() const {
    return AdError{kNotInitialisedCode, "The ad network is not initialised for this unit"};
}

void AdNetwork::loadBanner(BannerSize, BannerPosition position) {
    ++calls_.bannerLoads;
    bannerPosition_ = position;
    if (!hasUnit(AdUnit::Banner)) {
        post(AdEvent::BannerAdLoadFailed, withError(notInitialised()));
        return;
    }
    // The banner on screen stays until the new one has loaded.
    const std::uint64_t generation = bannerGeneration_;
    // The answer counts only if no destroyBanner came in between: a load that captures generation
    // 0, followed by a destroy that makes it 1, has its answer dropped without an event. A failed
    // load leaves bannerLoaded_ as it was, so an earlier banner stays.
    network_.request([this, generation](bool filled) {
        if (generation != bannerGeneration_)
            return;
        if (filled) {
            bannerLoaded_ = true;
            deliver(AdEvent::BannerAdLoaded, {});
        } else {
            deliver(AdEvent::BannerAdLoadFailed, withError(failure()));
        }
    });
}

void AdNetwork::displayBanner() {
    ++calls_.bannerDisplays;
    bannerDisplayed_ = true;
}

void AdNetwork::hideBanner() {
    ++calls_.bannerHides;
    bannerDisplayed_ = false;
}

void AdNetwork::destroyBanner() {
    ++calls_.bannerDestroys;
    bannerLoaded_ = false;
    bannerDisplayed_ = false;
    ++bannerGeneration_;  // an answer still under way is for the destroyed banner
}

void AdNetwork::clickBanner() {
    if (!bannerVisible())
        return;
    post(AdEvent::BannerAdClicked);
    post(AdEvent::BannerAdLeftApplication);
}

void AdNetwork::loadInterstitial() {
    ++calls_.interstitialLoads;
    if (!hasUnit(AdUnit::Interstitial)) {
        post(AdEvent::InterstitialAdLoadFailed, withError(notInitialised()));
        return;
    }
    if (interstitialReady_) {
        post(AdEvent::InterstitialAdReady);
        return;
    }
    if (interstitialLoading_)
        return;
    interstitialLoading_ = true;
    network_.request([this](bool filled) {
        // Cleared before delivering, so that a handler for the failure can call loadInterstitial
        // again and get a new request.
        interstitialLoading_ = false;
        if (filled) {
            interstitialReady_ = true;
            deliver(AdEvent::InterstitialAdReady, {});
        } else {
            deliver(AdEvent::InterstitialAdLoadFailed, withError(failure()));
        }
    });
}

bool AdNetwork::isInterstitialReady() const {
    return interstitialReady_;
}

void AdNetwork::showInterstitial() {
    ++calls_.interstitialShows;
    // The second test keeps two full-screen ads from overlapping. A refused show leaves
    // interstitialReady_ as it was, so a ready ad can still be shown later.
    if (!interstitialReady_ || fullScreenShowing()) {
        post(AdEvent::InterstitialAdShowFailed, withError(kNothingToShow));
        return;
    }
    // The ad is used up here; unlike a rewarded video, the next one has to be asked for with
    // loadInterstitial.
    interstitialReady_ = false;
    interstitialShowing_ = true;
    post(AdEvent::InterstitialAdOpened);
    post(AdEvent::InterstitialAdShowSucceeded);
}

void AdNetwork::clickInterstitial() {
    if (interstitialShowing_)
        post(AdEvent::InterstitialAdClicked);
}

void AdNetwork::closeInterstitial() {
    if (!interstitialShowing_)
        return;
    interstitialShowing_ = false;
    post(AdEvent::InterstitialAdClosed);
}

bool AdNetwork::isRewardedVideoAvailable() const {
    return rewardedAvailable_;
}

void AdNetwork::loadRewardedVideo() {
    if (rewardedLoading_ || rewardedAvailable_)
        return;
    rewardedLoading_ = true;
    network_.request([this](bool filled) {
        // Must be cleared before the retry, or the guard at the top would return and the retries
        // would stop.
        rewardedLoading_ = false;
        if (!filled) {
            loadRewardedVideo();  // keeps trying, one request per latency
            return;
        }
        rewardedAvailable_ = true;
        deliver(AdEvent::RewardedVideoAvailabilityChanged, availability(true));
    });
}

void AdNetwork::showRewardedVideo(const std::string& placement) {
    ++calls_.rewardedShows;
    if (!rewardedAvailable_ || fullScreenShowing()) {
        post(AdEvent::RewardedVideoAdShowFailed, withError(kNothingToShow));
        return;
    }
    rewardedAvailable_ = false;
    rewardedShowing_ = true;
    rewardedLeft_ = config_.videoSeconds;
    rewardedPlacement_ = placement;
    post(AdEvent::RewardedVideoAvailabilityChanged, availability(false));
    post(AdEvent::RewardedVideoAdOpened);
    post(AdEvent::RewardedVideoAdStarted);
    // With a video length of 0 the countdown in beginFrame never runs, so the end has to be raised
    // here.
    if (rewardedLeft_ <= 0.f)
        post(AdEvent::RewardedVideoAdEnded);
}

// Ends the video and decides on the reward. With a 15 second video, closing at 3 seconds left
// posts only the closed event; closing at 0 posts the reward first, provided client-side callbacks
// are on, which they are not by default. A second call does nothing.
void AdNetwork::closeRewardedVideo() {
    if (!rewardedShowing_)
        return;
    rewardedShowing_ = false;
    const bool watched = rewardedLeft_ <= 0.f;
    if (watched && clientSideCallbacks_) {
        AdEventArgs args;
        args.placement = AdPlacement{rewardedPlacement_, "Reward", 1};
        post(AdEvent::RewardedVideoAdRewarded, args);
    }
    post(AdEvent::RewardedVideoAdClosed);
    loadRewardedVideo();
}

void AdNetwork::loadDemandOnlyInterstitial(const std::string& instanceId) {
    ++calls_.demandOnlyLoads;
    if (!hasUnit(AdUnit::Interstitial)) {
        post(AdEvent::InterstitialAdLoadFailedDemandOnly,
             forInstance(instanceId, notInitialised()));
        return;
    }
    network_.request([this, instanceId](bool filled) {
        if (!filled) {
            deliver(AdEvent::InterstitialAdLoadFailedDemandOnly,
                    forInstance(instanceId, failure()));
            return;
        }
        // Loads of one id are not joined, so several may be under way: the id is stored once, but
        // each filled answer delivers its own event.
        if (!isDemandOnlyInterstitialReady(instanceId))
            demandOnlyReady_.push_back(instanceId);
        deliver(AdEvent::InterstitialAdReadyDemandOnly, forInstance(instanceId));
    });
}

bool AdNetwork::isDemandOnlyInterstitialReady(const std::string& instanceId) const {
    return std::find(demandOnlyReady_.begin(), demandOnlyReady_.end(), instanceId) !=
           demandOnlyReady_.end();
}

void AdNetwork::onApplicationPause(bool paused) {
    paused_ = paused;
}

// An owner is only compared by address. The first handler for a pair of owner and event stays, so
// replacing it takes an off call first, which drops all the owner's handlers. Call off before
// anything the handler captures goes away.
void AdNetwork::on(AdEvent event, const void* owner, AdHandler handler) {
    const bool known = std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& e) {
        return e.event == event && e.owner == owner;
    });
    if (!known)
        handlers_.push_back(Entry{event, owner, std::move(handler)});
}

void AdNetwork::off(const void* owner) {
    std::erase_if(handlers_, [&](const Entry& e) { return e.owner == owner; });
}

size_t AdNetwork::handlerCount(AdEvent event) const {
    return size_t(std::count_if(handlers_.begin(), handlers_.end(),
                                [&](const Entry& e) { return e.event == event; }));
}

void AdNetwork::post(AdEvent event, AdEventArgs args) {
    network_.post([this, event, args = std::move(args)] { deliver(event, args); });
}

void AdNetwork::deliver(AdEvent event, const AdEventArgs& args) {
    // A handler may register or remove handlers; each owner is asked whether it is still
    // there before its turn.
    std::vector<Entry> now;
    // Copies the entries, because a handler that calls on or off changes handlers_ and would break
    // a loop over it. A handler added during the delivery first runs for a later event.
    for (const Entry& e : handlers_) {
        if (e.event == event)
            now.push_back(e);
    }
    for (const Entry& e : now) {
        const bool still = std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) {
            return h.event == event && h.owner == e.owner;
        });
        if (still)
            e.handler(args);
    }
}

void AdNetwork::beginFrame(World& world) {
    const float dt = world.clock().unscaledDeltaTime();
    // The test for time left makes the end fire once per video: with 0.01 seconds left and a frame
    // of 0.016 the remainder is clamped to 0, and the next frame skips this block. A paused app
    // stops only the countdown; the network still advances below.
    if (rewardedShowing_ && !paused_ && rewardedLeft_ > 0.f) {
        rewardedLeft_ = std::max(0.f, rewardedLeft_ - dt);
        if (rewardedLeft_ <= 0.f)
            post(AdEvent::RewardedVideoAdEnded);
    }
    network_.advance(dt);
}

}  // namespace stripes

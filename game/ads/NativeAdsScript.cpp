/*
 * Fetches a native ad whenever the behaviour is enabled or the panel is dismissed, and fills the
 * panel's widgets from the per-frame step. The loader's callbacks only leave a result in nativeAd
 * and unifiedNativeAdLoaded; onFrame picks it up once isNativeWanttoShow is set, so an ad that
 * arrives early waits there. Each loaded ad is put up once, and a widget that is not wired is
 * skipped.
 */
#include "game/ads/NativeAdsScript.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/services/NativeAdClient.h"

namespace stripes {

void NativeAdsScript::onEnable() {
    RequestNativeAd();
}

void NativeAdsScript::RequestNativeAd() {
    Log::warn("Request AD");
    // Without a client the request ends here: no handler runs, and an ad already waiting stays as
    // it is.
    NativeAdClient* client = NativeAdClient::of(world());
    if (!client)
        return;
    // Each request has its own loader; earlier ones are not cancelled, and whichever loads
    // last leaves its ad here. The handlers check that the panel is still alive.
    auto loader = client->createLoader(Settings::of(world()).getOr("NativeAdUnitId", ""));
    const Ref<NativeAdsScript> self = refAs(this);
    loader->onLoaded([self](std::shared_ptr<NativeAd> ad) {
        if (NativeAdsScript* panel = self.get())
            panel->HandleUnifiedNativeAdLoaded(std::move(ad));
    });
    loader->onFailed([self](const std::string& message) {
        if (NativeAdsScript* panel = self.get())
            panel->HandleNativeAdFailedToLoad(message);
    });
    // Starts only after both handlers are attached, so even an immediate outcome reaches them.
    loader->load();
}

void NativeAdsScript::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    Log::info("Unified native ad loaded.");
    nativeAd = std::move(ad);  // the ad first, then the flag
    unifiedNativeAdLoaded = true;
}

// Leaves nativeAd and the flag untouched, so an earlier ad can still be shown. Nothing is retried
// here; the next attempt needs another call to RequestNativeAd.
void NativeAdsScript::HandleNativeAdFailedToLoad(const std::string& message) {
    Log::info("Native ad failed to load: " + message);
}

void NativeAdsScript::onFrame() {
    // Returns before the loaded flag is read, so an ad that arrives while the panel is unwanted is
    // kept for later.
    if (!isNativeWanttoShow) {
        if (NativeAdObj)
            NativeAdObj->setActive(false);
        return;
    }
    // With no new ad the panel keeps its current state: an ad on show stays, and a hidden panel
    // stays hidden until a load succeeds.
    if (!unifiedNativeAdLoaded)
        return;
    if (NativeAdObj)
        NativeAdObj->setActive(true);
    Log::warn("Ad Load");
    unifiedNativeAdLoaded = false;  // the flag first, then the ad
    putAdOnPanel();
}

void NativeAdsScript::putAdOnPanel() {
    if (!nativeAd)
        return;
    if (!body || !adchoiceImage || !Headlilne || !BodyText || !actionText)
        Log::warn("NativeAdsScript: the panel is not fully wired; parts of the ad are not shown");
    textures = nativeAd->imageTextures();
    // An ad without pictures hides the picture rather than showing an older ad's, or an empty
    // box.
    if (body) {
        body->setTexture(textures.empty() ? nullptr : textures.front());
        body->setEnabled(!textures.empty());
    }
    if (Headlilne)
        Headlilne->setText(nativeAd->headline());
    if (adchoiceImage) {
        adchoiceImage->setTexture(nativeAd->adChoicesLogoTexture());
        nativeAd->registerAdChoicesLogoObject(adchoiceImage->object());
    }
    if (BodyText)
        BodyText->setText(nativeAd->body());
    if (actionText) {
        actionText->setText(nativeAd->callToAction());
        // A label without a parent still gets its text, but no call-to-action object is
        // registered.
        if (Object* button = actionText->object().parent())
            nativeAd->registerCallToActionObject(*button);
    }
}

void NativeAdsScript::HideNativeAd() {
    if (NativeAdObj)
        NativeAdObj->setActive(false);
    // Lowered before the new request, so the next ad waits until the panel is wanted again.
    isNativeWanttoShow = false;
    RequestNativeAd();
}

void NativeAdsScript::describe(TypeBuilder<NativeAdsScript>& type) {
    type.field("body", &NativeAdsScript::body)
        .field("adchoiceImage", &NativeAdsScript::adchoiceImage)
        .field("Headlilne", &NativeAdsScript::Headlilne)
        .field("BodyText", &NativeAdsScript::BodyText)
        .field("actionText", &NativeAdsScript::actionText)
        .field("NativeAdObj", &NativeAdsScript::NativeAdObj)
        .field("isNativeWanttoShow", &NativeAdsScript::isNativeWanttoShow)
        .op("RequestNativeAd", &NativeAdsScript::RequestNativeAd)
        .op("HideNativeAd", &NativeAdsScript::HideNativeAd);
}

}  // namespace stripes

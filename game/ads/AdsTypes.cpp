#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/ISMediationManager.h"
#include "game/ads/NativeAdsScript.h"

namespace stripes {

void registerAdsTypes() {
    using M = ISMediationManager;
    TypeRegistry::global()
        .add<M>("ISMediationManager")
        .field("loadingObj", &M::loadingObj)
        .field("isPause", &M::isPause)
        .op("ShowInterstitial", &M::ShowInterstitial)
        .op("ShowBanner", &M::ShowBanner)
        .op("HideBanner", &M::HideBanner)
        .op("DestroyBanner", &M::DestroyBanner)
        .op("ShowRewardedVideo", &M::ShowRewardedVideo)
        .op("LoadInterstitial", &M::LoadInterstitial)
        .op("LoadDemandOnlyInterstitial", &M::LoadDemandOnlyInterstitial)
        .op("ShowDemandOnlyInterstitial", &M::ShowDemandOnlyInterstitial)
        .op("AdsCallingAfterWait", &M::AdsCallingAfterWait)
        .op("LoadingActive", &M::LoadingActive);

    using N = NativeAdsScript;
    TypeRegistry::global()
        .add<N>("NativeAdsScript")
        .field("body", &N::body)
        .field("adchoiceImage", &N::adchoiceImage)
        .field("Headlilne", &N::Headlilne)
        .field("BodyText", &N::BodyText)
        .field("actionText", &N::actionText)
        .field("NativeAdObj", &N::NativeAdObj)
        .field("isNativeWanttoShow", &N::isNativeWanttoShow)
        .op("RequestNativeAd", &N::RequestNativeAd)
        .op("HideNativeAd", &N::HideNativeAd);
}

}  // namespace stripes

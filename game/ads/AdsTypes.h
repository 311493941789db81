#pragma once
// Registers the advertising behaviours: ISMediationManager and NativeAdsScript.
namespace stripes {

void registerAdsTypes();

}  // namespace stripes

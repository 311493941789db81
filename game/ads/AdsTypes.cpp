/*
 * Puts the two advertising behaviours in the global type table, each under its class name as text.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/ads/ISMediationManager.h"
#include "game/ads/NativeAdsScript.h"

namespace stripes {

void registerAdsTypes() {
    auto& types = TypeRegistry::global();
    types.describe<ISMediationManager>("ISMediationManager");
    types.describe<NativeAdsScript>("NativeAdsScript");
}

}  // namespace stripes

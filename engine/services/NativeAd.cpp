/*
 * Holds what one served ad owns and notes the panel objects registered for taps; registering again
 * replaces the earlier object, and the Ref does not keep it alive.
 */
#include "engine/services/NativeAd.h"

#include "engine/core/Object.h"

namespace stripes {

NativeAd::NativeAd(NativeAdCreative creative, std::vector<std::shared_ptr<Texture>> images,
                   std::shared_ptr<Texture> adChoicesLogo)
    : creative_(std::move(creative)), images_(std::move(images)), logo_(std::move(adChoicesLogo)) {
}

void NativeAd::registerAdChoicesLogoObject(Object& object) {
    logoObject_ = object.ref();
}

void NativeAd::registerCallToActionObject(Object& object) {
    callToActionObject_ = object.ref();
}

}  // namespace stripes

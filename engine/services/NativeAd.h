#pragma once
// One loaded native ad: its texts, its images, its ad-choices logo, and the panel objects
// registered for taps (the ad-choices logo and the call-to-action button).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/NativeAdCreative.h"
#include "engine/ui/Texture.h"

namespace stripes {

class Object;

class NativeAd {
  public:
    NativeAd(NativeAdCreative creative, std::vector<std::shared_ptr<Texture>> images,
             std::shared_ptr<Texture> adChoicesLogo);

    const std::string& headline() const { return creative_.headline; }
    const std::string& body() const { return creative_.body; }
    const std::string& callToAction() const { return creative_.callToAction; }
    // May be empty.
    const std::vector<std::shared_ptr<Texture>>& imageTextures() const { return images_; }
    const std::shared_ptr<Texture>& adChoicesLogoTexture() const { return logo_; }

    void registerAdChoicesLogoObject(Object& object);
    void registerCallToActionObject(Object& object);
    // The registered objects, null when none or destroyed; a tap on one belongs to the ad.
    Object* adChoicesLogoObject() const { return logoObject_.get(); }
    Object* callToActionObject() const { return callToActionObject_.get(); }

  private:
    NativeAdCreative creative_;
    std::vector<std::shared_ptr<Texture>> images_;
    std::shared_ptr<Texture> logo_;
    Ref<Object> logoObject_;
    Ref<Object> callToActionObject_;
};

}  // namespace stripes

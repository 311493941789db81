#pragma once
// The native-ad panel: fetches native ads, keeps the latest one, and puts it on the panel
// while other screens want the panel (isNativeWanttoShow). HideNativeAd dismisses it and
// fetches the next ad.
//
// The loaded handler only stores the ad and then raises the flag; the per-frame step lowers
// the flag before it reads the ad, so a raised flag is never seen without its ad.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace stripes {

class NativeAd;
class Object;

class NativeAdsScript : public Behaviour {
  public:
    static void describe(TypeBuilder<NativeAdsScript>& type);

  private:
    bool unifiedNativeAdLoaded = false;
    std::shared_ptr<NativeAd> nativeAd;

  public:
    Ref<RawImage> body;           // the ad's first image
    Ref<RawImage> adchoiceImage;  // the ad-choices logo; its object is registered with the ad
    Ref<Text> Headlilne;
    Ref<Text> BodyText;
    Ref<Text> actionText;  // its parent (the button) is registered as the call-to-action

  private:
    std::vector<std::shared_ptr<Texture>> textures;  // the images of the ad shown last

  public:
    Ref<Object> NativeAdObj;  // the panel: not this behaviour's own object
    bool isNativeWanttoShow = false;

    void RequestNativeAd();
    void HideNativeAd();

  protected:
    void onEnable() override;
    void onFrame() override;

  private:
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);
    void putAdOnPanel();
};

}  // namespace stripes

#pragma once
// What the player sees of the ad network, as UI objects of their own (so a headless run and
// the built-in player see and close them just like a player on a phone): the banner strip at
// the top, a full-screen interstitial with a close button, and a rewarded video with its
// countdown and close button. While an interstitial or a video is up it takes every press.
// The objects live on a canvas kept across scene loads that draws above every other.
#include "engine/core/Behaviour.h"
#include "engine/core/System.h"

namespace stripes {

class AdNetwork;
class Text;

// The close buttons reach these operations by name.
class AdOverlay : public Behaviour {
  public:
    static void describe(TypeBuilder<AdOverlay>& type);

    void CloseInterstitial();
    void CloseRewardedVideo();
    void ClickInterstitial();
};

class AdScreen : public System {
  public:
    static constexpr int kSortingOrder = 1000;

    explicit AdScreen(World& world);
    ~AdScreen() override;
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    static void registerTypes();

    Object* banner() const { return banner_.get(); }
    Object* interstitial() const { return interstitial_.get(); }
    Object* rewardedVideo() const { return video_.get(); }

    void lateFrame(World& world) override;

  private:
    void build();

    World& world_;
    Ref<Object> root_, banner_, interstitial_, video_;
    Ref<Text> countdown_;
    bool modalSet_ = false;
};

}  // namespace stripes

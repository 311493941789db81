/*
 * Mirrors the ad network's state into UI objects once per frame and sends the player's closes
 * back. lateFrame builds the objects when they are not there yet, then switches the banner,
 * interstitial and video panels on or off from the AdNetwork getters. A close button names an
 * operation of the AdOverlay on the root object, which calls AdNetwork; the panel then disappears
 * at the next lateFrame, when the showing flag reads false. No ad state is kept here beyond
 * modalSet_.
 */
#include "engine/services/AdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

UiRect& rect(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position = Vec2(0.f)) {
    auto& r = o.add<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    r.anchoredPosition = position;
    return r;
}

Object& panel(World& world, Object& parent, const char* name, Color color) {
    Object& o = world.create(name, &parent);
    rect(o, Vec2(0.f), Vec2(1.f), Vec2(0.f));
    o.add<Image>().color = color;
    return o;
}

// The text sits in a fixed 900 by 120 box at a single anchor point. The component is returned so
// that build can recolour it or keep a reference for later updates.
Text& label(World& world, Object& parent, const char* name, const std::string& text, int size,
            Vec2 anchor, Vec2 position) {
    Object& o = world.create(name, &parent);
    rect(o, anchor, anchor, Vec2(900.f, 120.f), position);
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = Color{1.f, 1.f, 1.f, 1.f};
    t.alignment = TextAlignment::MiddleCenter;
    return t;
}

void closeButton(World& world, Object& parent, Object& overlay, const char* operation) {
    Object& o = world.create("Close", &parent);
    rect(o, Vec2(1.f), Vec2(1.f), Vec2(110.f), Vec2(-80.f, -80.f));
    o.add<Image>().color = Color{0.1f, 0.1f, 0.1f, 0.85f};
    auto& b = o.add<Button>();
    // The target has to be the object that carries the AdOverlay, and operation one of the names
    // registered in AdOverlay::describe.
    b.target = overlay.ref();
    b.operation = operation;
    b.shortcut = "Escape";
    label(world, o, "X", "X", 56, Vec2(0.5f), Vec2(0.f));
}

}  // namespace

void AdOverlay::CloseInterstitial() {
    if (AdNetwork* ads = AdNetwork::of(world()))
        ads->closeInterstitial();
}

void AdOverlay::CloseRewardedVideo() {
    if (AdNetwork* ads = AdNetwork::of(world()))
        ads->closeRewardedVideo();
}

void AdOverlay::ClickInterstitial() {
    if (AdNetwork* ads = AdNetwork::of(world()))
        ads->clickInterstitial();
}

void AdOverlay::describe(TypeBuilder<AdOverlay>& type) {
    type.op("CloseInterstitial", &AdOverlay::CloseInterstitial)
        .op("CloseRewardedVideo", &AdOverlay::CloseRewardedVideo)
        .op("ClickInterstitial", &AdOverlay::ClickInterstitial);
}

void AdScreen::registerTypes() {
    TypeRegistry::global().describe<AdOverlay>("AdOverlay");
}

AdScreen::AdScreen(World& world) : world_(world) {
    registerTypes();
    world_.addSystem(*this, SystemOrder::AdScreen);
    world_.provide<AdScreen>(*this);
}

AdScreen::~AdScreen() {
    world_.removeSystem(*this);
    world_.withdraw<AdScreen>(*this);
}

void AdScreen::build() {
    Object& root = world_.create("AdScreen");
    world_.keepAcrossLoads(root);
    root.add<Canvas>().sortingOrder = kSortingOrder;
    root.add<AdOverlay>();

    Object& banner = world_.create("Banner", &root);
    // The strip is 320 x 2.4 = 768 wide and 50 x 2.4 = 120 high, and its offset of -60 from the
    // top centre is half that height.
    rect(banner, Vec2(0.5f, 1.f), Vec2(0.5f, 1.f),
         Vec2(AdNetwork::kBannerWidth * 2.4f, AdNetwork::kBannerHeight * 2.4f),
         Vec2(0.f, -AdNetwork::kBannerHeight * 1.2f));
    banner.add<Image>().color = Color{0.96f, 0.96f, 0.9f, 1.f};
    label(world_, banner, "Text", "Ad  -  Jungle Tales: play free now", 34, Vec2(0.5f), Vec2(0.f))
        .color = Color{0.15f, 0.15f, 0.15f, 1.f};

    Object& interstitial = panel(world_, root, "Interstitial", Color{0.08f, 0.2f, 0.28f, 0.97f});
    label(world_, interstitial, "Title", "Advertisement", 72, Vec2(0.5f), Vec2(0.f, 120.f));
    label(world_, interstitial, "Body", "Safari Run - race through the savanna", 44, Vec2(0.5f),
          Vec2(0.f, -20.f));
    closeButton(world_, interstitial, root, "CloseInterstitial");

    Object& video = panel(world_, root, "RewardedVideo", Color{0.05f, 0.05f, 0.08f, 0.98f});
    label(world_, video, "Title", "Watch to earn 500 cash", 64, Vec2(0.5f), Vec2(0.f, 120.f));
    Text& countdown = label(world_, video, "Countdown", "", 56, Vec2(0.5f), Vec2(0.f, -20.f));
    closeButton(world_, video, root, "CloseRewardedVideo");

    // Switched off before the tree is awakened, so no panel shows until lateFrame finds its ad up.
    for (Object* o : {&banner, &interstitial, &video})
        o->setActive(false);
    world_.awaken(root);
    root_ = root.ref();
    banner_ = banner.ref();
    interstitial_ = interstitial.ref();
    video_ = video.ref();
    countdown_ = countdown.refAs(&countdown);
}

void AdScreen::lateFrame(World&) {
    const AdNetwork* ads = AdNetwork::of(world_);
    if (!ads)
        return;
    // Builds on the first frame with an ad network and again whenever root_ is empty. The child
    // references are used below without a test, so they have to live as long as the root.
    if (!root_)
        build();
    banner_->setActive(ads->bannerVisible());
    interstitial_->setActive(ads->interstitialShowing());
    video_->setActive(ads->rewardedShowing());
    if (ads->rewardedShowing()) {
        // Rounded up so that the count does not read 0 early: 14.2 gives 15 and 0.3 gives 1. The
        // earned text appears only once no time is left, the same test closeRewardedVideo applies.
        const int left = int(std::ceil(ads->rewardedSecondsLeft()));
        countdown_->setText(left > 0 ? "Reward in " + std::to_string(left) + " s"
                                     : "Reward earned - close the video");
    }
    // While a full-screen ad is up, presses go to it only.
    if (EventSystem* events = world_.service<EventSystem>()) {
        const bool full = ads->fullScreenShowing();
        if (full) {
            events->setModal(ads->interstitialShowing() ? interstitial_.get() : video_.get());
        } else if (modalSet_) {
            // Released only when this class set the modal in an earlier frame, so a modal that
            // other UI code set is not cleared while no ad is up.
            events->setModal(nullptr);
        }
        modalSet_ = full;
    }
}

}  // namespace stripes

#pragma once
// The ad services as the tests run them: the ad network and the native-ad client on a
// simulated network with chosen fill and latency, and a native-ad panel built in code.
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/NetworkConditions.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeAdsScript.h"

namespace stripes::test {

constexpr const char* kAppKey = "85460dcd";
constexpr const char* kNativeUnit = "nat-ad-pub-4817203958164420/6093517248";

inline AdNetworkConfig adConfig(double fill = 1.0, double latency = 0.5) {
    AdNetworkConfig c;
    c.network.fillRate = fill;
    c.network.latencySeconds = latency;
    c.network.failureCode = 606;
    c.network.failureDescription = "Nothing to serve";
    c.videoSeconds = 2.f;
    return c;
}

inline NetworkConditions nativeConditions(double fill = 1.0, double latency = 0.5) {
    NetworkConditions c;
    c.fillRate = fill;
    c.latencySeconds = latency;
    c.failureCode = 3;
    c.failureDescription = "No fill";
    return c;
}

// The panel "NativePanel" (inactive until an ad is shown) with its image, logo, texts and
// button, and the script on its own object "NativeAds"; waking it requests the first ad.
struct NativePanelParts {
    NativeAdsScript* script = nullptr;
    Object* panel = nullptr;
    RawImage* image = nullptr;
    RawImage* logo = nullptr;
    Text* headline = nullptr;
    Text* bodyText = nullptr;
    Text* action = nullptr;
    Object* button = nullptr;

    NativePanelParts() = default;
    explicit NativePanelParts(World& world) {
        panel = &world.create("NativePanel");
        panel->setActive(false);
        image = &world.create("Image", panel).add<RawImage>();
        logo = &world.create("AdChoices", panel).add<RawImage>();
        headline = &world.create("Headline", panel).add<Text>();
        bodyText = &world.create("Body", panel).add<Text>();
        button = &world.create("Button", panel);
        action = &world.create("ActionText", button).add<Text>();
        world.awaken(*panel);

        Object& holder = world.create("NativeAds");
        script = &holder.add<NativeAdsScript>();
        script->body = image->refAs(image);
        script->adchoiceImage = logo->refAs(logo);
        script->Headlilne = headline->refAs(headline);
        script->BodyText = bodyText->refAs(bodyText);
        script->actionText = action->refAs(action);
        script->NativeAdObj = panel->ref();
        world.awaken(holder);
    }
    bool shown() const { return panel->activeSelf(); }
};

}  // namespace stripes::test

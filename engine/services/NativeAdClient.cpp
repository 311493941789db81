/*
 * Turns loader requests into answers from the simulated network. A request is queued there, and
 * beginFrame advances the network, which runs the due answers: a filled one builds an ad through
 * makeAd and hands it to the loader, an unfilled one hands over a message. Ads handed out are
 * remembered only weakly, so that a tapped object can be traced back to its ad while someone still
 * holds it.
 */
#include "engine/services/NativeAdClient.h"

#include <cmath>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/services/AdSettings.h"

namespace stripes {
namespace {

// The last value of an entry is its imageCount, so the second ad comes with two pictures and the
// others with one.
std::vector<NativeAdCreative> defaultCreatives() {
    return {
        {"Lakeside Puzzle Tours", "Slide tiles, light lanterns and find your way round the lake.",
         "Install", 1},
        {"Cloud Kitchen Dash", "Serve forty dishes before the lunch bell rings.", "Play now", 2},
        {"Pocket Star Atlas", "Point your phone at the night sky and name what you see.", "Open",
         1},
    };
}

struct Rgb {
    float r, g, b;
};

// Linear blend, not clamped: t = 0 gives a and t = 1 gives b.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A little landscape of the ad's own colours: a sky shading to the horizon, a sun (or moon),
// and two rows of hills, so every served picture reads as a picture and each looks different.
std::shared_ptr<Texture> picture(const std::string& name, int width, int height, int serial,
                                 int index) {
    // One of seven steps from 0 to 6/7, so the same serial and index give the same colours. Serial
    // 1, index 0 gives 3/7, and its second picture 4/7.
    const float hue = float((serial * 3 + index) % 7) / 7.f;
    const Rgb skyTop = mix({0.15f, 0.2f, 0.5f}, {0.9f, 0.5f, 0.3f}, hue);
    const Rgb skyLow = mix({0.7f, 0.8f, 0.95f}, {1.f, 0.85f, 0.55f}, hue);
    const Rgb hillFar = mix({0.35f, 0.55f, 0.45f}, {0.55f, 0.4f, 0.5f}, hue);
    const Rgb hillNear = mix({0.15f, 0.35f, 0.2f}, {0.3f, 0.2f, 0.25f}, hue);
    // Five positions from 0.25 to 0.75 of the width; serial 1, index 0 gives 0.375.
    const float sunX = 0.25f + 0.5f * float((serial + index) % 5) / 4.f;
    // The hill lines once per column: the ad is served within a frame of play.
    std::vector<float> farLine(static_cast<size_t>(width)), nearLine(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float u = (float(x) + 0.5f) / float(width);
        // The far line stays within 0.34 and 0.50 of the height and the near one within 0.15 and
        // 0.35, so the sun, whose lower edge is near 0.58, is never covered and the division by
        // near below never meets zero.
        farLine[size_t(x)] = 0.42f + 0.08f * std::sin(u * 9.f + float(serial));
        nearLine[size_t(x)] = 0.25f + 0.1f * std::sin(u * 5.f + 2.f + float(index));
    }
    std::vector<std::uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (float(x) + 0.5f) / float(width);
            const float v = (float(y) + 0.5f) / float(height);  // rows bottom first: v up
            Rgb c = mix(skyLow, skyTop, v);
            // Scaling by width over height (1.6 for 320 by 200) measures du in picture heights,
            // which keeps the sun round.
            const float du = (u - sunX) * float(width) / float(height), dv = v - 0.7f;
            if (du * du + dv * dv < 0.014f)
                c = {1.f, 0.95f, 0.75f};
            const float far = farLine[size_t(x)];
            const float near = nearLine[size_t(x)];
            if (v < far)
                c = hillFar;
            // Tested after the far hills so that the near row covers them; its colour moves up to
            // 40% towards the far one at the crest.
            if (v < near)
                c = mix(hillNear, hillFar, v / near * 0.4f);
            std::uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = std::uint8_t(c.r * 255.f);
            p[1] = std::uint8_t(c.g * 255.f);
            p[2] = std::uint8_t(c.b * 255.f);
            p[3] = 255;
        }
    }
    return std::make_shared<Texture>(name, width, height, std::move(rgba));
}

// The ad-choices mark: a small blue triangle with a white dot, on clear ground.
std::shared_ptr<Texture> adChoicesMark(const std::string& name) {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> rgba(size_t(kSize) * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            // The left side runs from v 0.15 to 0.85, and the slanted sides close in by half of
            // each step right, meeting in a point at u = 0.85. Pixels outside keep their zero
            // alpha.
            const bool inTriangle =
                u > 0.15f && v > 0.15f + (u - 0.15f) * 0.5f && v < 0.85f - (u - 0.15f) * 0.5f;
            const bool dot = (u - 0.38f) * (u - 0.38f) + (v - 0.5f) * (v - 0.5f) < 0.008f;
            std::uint8_t* p = &rgba[(size_t(y) * kSize + size_t(x)) * 4];
            if (inTriangle) {
                p[0] = dot ? 255 : 40;
                p[1] = dot ? 255 : 150;
                p[2] = dot ? 255 : 230;
                p[3] = 255;
            }
        }
    }
    return std::make_shared<Texture>(name, kSize, kSize, std::move(rgba));
}

}  // namespace

NativeAdClient::NativeAdClient(World& world, NetworkConditions conditions)
    : world_(world), network_(std::move(conditions)), creatives_(defaultCreatives()) {
    // The world must outlive this client, because the destructor uses it again to undo both
    // registrations.
    world_.addSystem(*this, SystemOrder::NativeAds);
    world_.provide<NativeAdClient>(*this);
}

NativeAdClient::~NativeAdClient() {
    world_.removeSystem(*this);
    world_.withdraw<NativeAdClient>(*this);
}

NativeAdClient* NativeAdClient::of(World& world) {
    return world.service<NativeAdClient>();
}

std::shared_ptr<NativeAdLoader> NativeAdClient::createLoader(const std::string& unitId) {
    return std::make_shared<NativeAdLoader>(*this, unitId);
}

void NativeAdClient::setCreatives(std::vector<NativeAdCreative> creatives) {
    // makeAd takes a remainder by the list's size, so the list must never become empty.
    if (!creatives.empty())
        creatives_ = std::move(creatives);
}

// Both paths capture the loader's shared_ptr, which is what keeps it alive until its answer has
// run.
void NativeAdClient::request(std::shared_ptr<NativeAdLoader> loader) {
    ++requests_;
    if (!isValidNativeAdUnitId(loader->unitId())) {
        // Posted rather than called here, so the handler never runs inside load(). It skips the
        // latency and takes no draw, leaving the outcomes of other requests unchanged.
        network_.post([loader] { loader->failed("The ad unit id is not valid"); });
        return;
    }
    network_.request([this, loader](bool filled) {
        if (filled) {
            loader->loaded(makeAd());
            return;
        }
        const NetworkConditions& c = network_.conditions();
        // With the default conditions the message reads "No fill (code 509)".
        loader->failed(c.failureDescription + " (code " + std::to_string(c.failureCode) + ")");
    });
}

std::shared_ptr<NativeAd> NativeAdClient::makeAd() {
    const int serial = ++servedCount_;
    // Creatives are served in turn: with three, serials 1, 2, 3 and 4 take entries 0, 1, 2 and 0.
    // The serial runs on when the list is replaced.
    const NativeAdCreative& creative = creatives_[size_t(serial - 1) % creatives_.size()];
    const std::string name = "NativeAd" + std::to_string(serial);
    std::vector<std::shared_ptr<Texture>> images;
    for (int i = 0; i < creative.imageCount; ++i) {
        images.push_back(picture(name + "Image" + std::to_string(i + 1), 320, 200, serial, i));
    }
    auto ad =
        std::make_shared<NativeAd>(creative, std::move(images), adChoicesMark(name + "AdChoices"));
    // Expired entries are dropped at each new ad, so the list does not grow with every ad ever
    // served.
    std::erase_if(served_, [](const std::weak_ptr<NativeAd>& w) { return w.expired(); });
    served_.push_back(ad);
    return ad;
}

std::shared_ptr<NativeAd> NativeAdClient::adRegisteredOn(const Object& object) const {
    // Newest first, since several ads may have registered the same panel object and the latest one
    // owns the tap.
    for (auto it = served_.rbegin(); it != served_.rend(); ++it) {
        auto ad = it->lock();
        if (ad && (ad->adChoicesLogoObject() == &object || ad->callToActionObject() == &object))
            return ad;
    }
    return nullptr;
}

void NativeAdClient::beginFrame(World& world) {
    // Loader handlers run inside this call.
    network_.advance(world.clock().unscaledDeltaTime());
}

}  // namespace stripes

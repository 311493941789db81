#include "engine/services/NativeAdClient.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/services/AdSettings.h"

namespace stripes {
namespace {

std::vector<NativeAdCreative> defaultCreatives() {
    return {
        {"Lakeside Puzzle Tours", "Slide tiles, light lanterns and find your way round the lake.",
         "Install", 1},
        {"Cloud Kitchen Dash", "Serve forty dishes before the lunch bell rings.", "Play now", 2},
        {"Pocket Star Atlas", "Point your phone at the night sky and name what you see.", "Open",
         0},
    };
}

// A soft two-colour gradient, so each served picture is plainly a different one.
std::shared_ptr<Texture> picture(const std::string& name, int size, std::uint8_t r, std::uint8_t g,
                                 std::uint8_t b) {
    std::vector<std::uint8_t> rgba(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int shade = 255 - 128 * y / size;
            std::uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = std::uint8_t(r * shade / 255);
            p[1] = std::uint8_t(g * shade / 255);
            p[2] = std::uint8_t(b * shade / 255);
            p[3] = 255;
        }
    }
    return std::make_shared<Texture>(name, size, size, std::move(rgba));
}

}  // namespace

NativeAdClient::NativeAdClient(World& world, NetworkConditions conditions)
    : world_(world), network_(std::move(conditions)), creatives_(defaultCreatives()) {
    world_.addSystem(*this);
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
    if (!creatives.empty())
        creatives_ = std::move(creatives);
}

void NativeAdClient::request(std::shared_ptr<NativeAdLoader> loader) {
    ++requests_;
    if (!isValidNativeAdUnitId(loader->unitId())) {
        network_.post([loader] { loader->failed("The ad unit id is not valid"); });
        return;
    }
    network_.request([this, loader](bool filled) {
        if (filled) {
            loader->loaded(makeAd());
            return;
        }
        const NetworkConditions& c = network_.conditions();
        loader->failed(c.failureDescription + " (code " + std::to_string(c.failureCode) + ")");
    });
}

std::shared_ptr<NativeAd> NativeAdClient::makeAd() {
    const int serial = ++servedCount_;
    const NativeAdCreative& creative = creatives_[size_t(serial - 1) % creatives_.size()];
    const std::string name = "NativeAd" + std::to_string(serial);
    std::vector<std::shared_ptr<Texture>> images;
    for (int i = 0; i < creative.imageCount; ++i) {
        images.push_back(picture(name + "Image" + std::to_string(i + 1), 64,
                                 std::uint8_t(60 + 50 * (serial % 4)), std::uint8_t(90 + 40 * i),
                                 200));
    }
    auto ad = std::make_shared<NativeAd>(creative, std::move(images),
                                         picture(name + "AdChoices", 16, 120, 170, 230));
    std::erase_if(served_, [](const std::weak_ptr<NativeAd>& w) { return w.expired(); });
    served_.push_back(ad);
    return ad;
}

std::shared_ptr<NativeAd> NativeAdClient::adRegisteredOn(const Object& object) const {
    for (auto it = served_.rbegin(); it != served_.rend(); ++it) {
        auto ad = it->lock();
        if (ad && (ad->adChoicesLogoObject() == &object || ad->callToActionObject() == &object))
            return ad;
    }
    return nullptr;
}

void NativeAdClient::beginFrame(World& world) {
    network_.advance(world.clock().unscaledDeltaTime());
}

}  // namespace stripes

#include "engine/ui/Texture.h"

#include "engine/core/Log.h"

namespace stripes {
namespace {

bool fits(int width, int height, const Texture::Pixels& rgba) {
    return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, Pixels rgba) : name_(std::move(name)) {
    if (!setPixels(width, height, std::move(rgba))) {
        Log::warn("Texture \"" + name_ + "\": pixels do not match " + std::to_string(width) + "x" +
                  std::to_string(height) + "; left empty");
    }
}

Texture::Store* Texture::ready() const {
    Store* store = pixels_.get();
    if (!store)
        return nullptr;
    std::call_once(store->painting, [&] {
        if (!store->painter)
            return;
        Painted p = store->painter();
        store->painter = nullptr;
        if (fits(p.width, p.height, p.rgba)) {
            store->width = p.width;
            store->height = p.height;
            store->bytes = std::move(p.rgba);
        } else {
            Log::warn("Texture \"" + name_ + "\": painted pixels do not match " +
                      std::to_string(p.width) + "x" + std::to_string(p.height) + "; left empty");
        }
        store->done = true;
    });
    return store;
}

int Texture::width() const {
    const Store* store = ready();
    return store ? store->width : 0;
}

int Texture::height() const {
    const Store* store = ready();
    return store ? store->height : 0;
}

const Texture::Pixels& Texture::pixels() const {
    static const Pixels none;
    const Store* store = ready();
    return store ? store->bytes : none;
}

std::shared_ptr<const Texture::Pixels> Texture::sharedPixels() const {
    Store* store = ready();
    if (!store)
        return nullptr;
    return std::shared_ptr<const Pixels>(pixels_, &store->bytes);
}

bool Texture::setPixels(int width, int height, Pixels rgba) {
    if (!fits(width, height, rgba))
        return false;
    auto store = std::make_shared<Store>();
    store->width = width;
    store->height = height;
    store->bytes = std::move(rgba);
    store->done = true;
    pixels_ = std::move(store);
    ++revision_;
    return true;
}

void Texture::setPainter(Painter painter) {
    auto store = std::make_shared<Store>();
    store->painter = std::move(painter);
    pixels_ = std::move(store);
    ++revision_;
}

void Texture::paint() const {
    ready();
}

void Texture::dropBytes() {
    if (Store* store = ready())
        Pixels().swap(store->bytes);
}

void Texture::sharePixels(const Texture& source) {
    if (&source == this)
        return;
    pixels_ = source.pixels_;
    ++revision_;
}

}  // namespace stripes

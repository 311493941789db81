/*
 * Keeps pixels in a store that textures can share, filled either at once by setPixels or on first
 * use by a painter. The readers of size and bytes go through ready(), which runs the painter at
 * most once per store and makes other threads wait for it. Replacing pixels swaps in a new store
 * and raises the revision, so other textures sharing the old one keep it.
 */
#include "engine/ui/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace stripes {
namespace {

// The product is taken in size_t rather than int; a 2x2 picture needs exactly 16 bytes.
bool fits(int width, int height, const Texture::Pixels& rgba) {
    return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
}

}  // namespace

// Each level from the one before it: the average of the (up to) 2x2 pixels it covers.
std::vector<Texture::Pixels> Texture::halve(int width, int height, const Pixels& pixels,
                                            int channels) {
    const auto n = size_t(channels);
    std::vector<Texture::Pixels> levels;
    const Texture::Pixels* above = &pixels;
    // A 5x3 picture gives levels of 2x1 and 1x1; a 1x1 picture gives none.
    while (width > 1 || height > 1) {
        const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
        Texture::Pixels level(size_t(w) * size_t(h) * n);
        // A side already 1 long has no second pixel, so the same one is sampled twice and the
        // divisor stays 4.
        const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (size_t c = 0; c < n; ++c) {
                    auto at = [&](int sx, int sy) {
                        return unsigned(
                            (*above)[(size_t(sy) * size_t(width) + size_t(sx)) * n + c]);
                    };
                    const unsigned sum = at(2 * x, 2 * y) + at(2 * x + dx, 2 * y) +
                                         at(2 * x, 2 * y + dy) + at(2 * x + dx, 2 * y + dy);
                    // Adding 2 rounds to the nearest value: a sum of 7 gives 2, where plain
                    // division would give 1.
                    level[(size_t(y) * size_t(w) + size_t(x)) * n + c] =
                        std::uint8_t((sum + 2) / 4);
                }
            }
        }
        levels.push_back(std::move(level));
        // Taken again after each push_back, which may move the levels in memory.
        above = &levels.back();
        width = w;
        height = h;
    }
    return levels;
}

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
    // The flag belongs to the store, not the texture, so textures sharing a store paint it once
    // between them.
    std::call_once(store->painting, [&] {
        if (!store->painter)
            return;
        // A painter that throws leaves the texture empty: on a painting thread nothing could
        // catch it, and the frame that asks had better draw without the picture than stop.
        try {
            Painted p = store->painter();
            if (fits(p.width, p.height, p.rgba)) {
                store->width = p.width;
                store->height = p.height;
                store->bytes = std::move(p.rgba);
                store->halvings = halve(p.width, p.height, store->bytes);
            } else {
                Log::warn("Texture \"" + name_ + "\": painted pixels do not match " +
                          std::to_string(p.width) + "x" + std::to_string(p.height) +
                          "; left empty");
            }
        } catch (const std::exception& e) {
            Log::warn("Texture \"" + name_ + "\": painting failed (" + e.what() + "); left empty");
        }
        // Frees whatever the painter captured, whether or not it succeeded.
        store->painter = nullptr;
        // Set last, so a thread that sees painted() return true also sees the finished size and
        // bytes. A failed painting counts as done too and is not tried again.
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
    // The pointer aims at the bytes but owns the whole store, so the store outlives the texture if
    // need be. Every texture sharing the store gets the same address.
    return std::shared_ptr<const Pixels>(pixels_, &store->bytes);
}

bool Texture::setPixels(int width, int height, Pixels rgba) {
    // A refusal leaves the present pixels and the revision as they were.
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
    // A fresh store is needed because a once_flag cannot be reset.
    auto store = std::make_shared<Store>();
    store->painter = std::move(painter);
    pixels_ = std::move(store);
    ++revision_;
}

void Texture::paint() const {
    ready();
}

const std::vector<Texture::Pixels>& Texture::halvings() const {
    static const std::vector<Pixels> none;
    const Store* store = ready();
    return store ? store->halvings : none;
}

void Texture::dropBytes() {
    if (Store* store = ready()) {
        // Swapping with an empty vector gives the memory back, which clear() need not do. The
        // width and height stay readable.
        Pixels().swap(store->bytes);
        std::vector<Pixels>().swap(store->halvings);
    }
}

void Texture::sharePixels(const Texture& source) {
    if (&source == this)
        return;
    // A painter that has not run yet is shared as well, and its result then appears in both
    // textures.
    pixels_ = source.pixels_;
    ++revision_;
}

}  // namespace stripes

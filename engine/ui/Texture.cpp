#include "engine/ui/Texture.h"

#include "engine/core/Log.h"

namespace stripes {

Texture::Texture(std::string name, int width, int height, Pixels rgba) : name_(std::move(name)) {
    if (!setPixels(width, height, std::move(rgba))) {
        Log::warn("Texture \"" + name_ + "\": pixels do not match " + std::to_string(width) + "x" +
                  std::to_string(height) + "; left empty");
    }
}

const Texture::Pixels& Texture::pixels() const {
    static const Pixels none;
    return pixels_ ? *pixels_ : none;
}

bool Texture::setPixels(int width, int height, Pixels rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::make_shared<Pixels>(std::move(rgba));
    ++revision_;
    return true;
}

void Texture::dropBytes() {
    if (pixels_)
        Pixels().swap(*pixels_);
}

void Texture::sharePixels(const Texture& source) {
    if (&source == this)
        return;
    width_ = source.width_;
    height_ = source.height_;
    pixels_ = source.pixels_;
    ++revision_;
}

}  // namespace stripes

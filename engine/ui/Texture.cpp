#include "engine/ui/Texture.h"

#include "engine/core/Log.h"

namespace stripes {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)) {
    if (!setPixels(width, height, std::move(rgba))) {
        Log::warn("Texture \"" + name_ + "\": pixels do not match " + std::to_string(width) + "x" +
                  std::to_string(height) + "; left empty");
    }
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++revision_;
    return true;
}

}  // namespace stripes

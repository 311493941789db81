#pragma once
// A texture by name. Pixels are optional: the UI model needs only the name, and a procedural
// generator or an ad fills them for the renderer. Textures are shared (std::shared_ptr): the
// asset library holds its named ones, code (the native-ad client) makes its own.
#include <cstdint>
#include <string>
#include <vector>

namespace stripes {

class Texture {
  public:
    explicit Texture(std::string name) : name_(std::move(name)) {}
    // RGBA8 pixels, rows bottom to top; `rgba` holds width * height * 4 bytes.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasPixels() const { return !pixels_.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the pixels; a size that does not match width * height * 4 is refused (false).
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Rises with every change of pixels, so the renderer knows to upload again.
    int revision() const { return revision_; }

  private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    int revision_ = 0;
};

}  // namespace stripes

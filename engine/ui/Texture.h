#pragma once
// A texture by name. Pixels are optional: the UI model needs only the name, and a procedural
// generator or an ad fills them for the renderer. Textures are shared (std::shared_ptr): the
// asset library holds its named ones, code (the native-ad client) makes its own. Two textures
// may show one set of pixels (`sharePixels`): one copy in memory and one on the GPU, and the
// renderer frees the copy in memory once the GPU has its own (`dropBytes`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stripes {

class Texture {
  public:
    using Pixels = std::vector<std::uint8_t>;

    explicit Texture(std::string name) : name_(std::move(name)) {}
    // RGBA8 pixels, rows bottom to top; `rgba` holds width * height * 4 bytes.
    Texture(std::string name, int width, int height, Pixels rgba);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // True from the first pixels on, even once their bytes are dropped.
    bool hasPixels() const { return pixels_ != nullptr; }
    // Empty without pixels, or once their bytes are dropped.
    const Pixels& pixels() const;
    // The pixels themselves, shared with every texture showing them (null without pixels): the
    // renderer keeps one GPU copy per set.
    std::shared_ptr<const Pixels> sharedPixels() const { return pixels_; }
    // Frees the bytes of the pixels, for every texture sharing them: for the renderer, once
    // the GPU holds them.
    void dropBytes();
    // Replaces the pixels; a size that does not match width * height * 4 is refused (false).
    bool setPixels(int width, int height, Pixels rgba);
    // Shows `source`'s present pixels without copying them (later changes to either stay its own).
    void sharePixels(const Texture& source);
    // Rises with every change of pixels.
    int revision() const { return revision_; }

  private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Pixels> pixels_;
    int revision_ = 0;
};

}  // namespace stripes

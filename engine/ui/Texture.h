#pragma once
// A texture by name. Pixels are optional: the UI model needs only the name, and a procedural
// generator or an ad fills them for the renderer. Textures are shared (std::shared_ptr): the
// asset library holds its named ones, code (the native-ad client) makes its own. Two textures
// may show one set of pixels (`sharePixels`): one copy in memory and one on the GPU, and the
// renderer frees the copy in memory once the GPU has its own (`dropBytes`).
//
// Pixels may come from a painter (`setPainter`) that runs the first time anything asks for
// them or their size: a picture nobody shows is never painted. Painting is safe from any
// thread (`paint`): another thread may paint ahead of the one that will draw.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stripes {

class Texture {
  public:
    using Pixels = std::vector<std::uint8_t>;
    // What a painter makes: the size and the bytes, as setPixels takes them.
    struct Painted {
        int width = 0;
        int height = 0;
        Pixels rgba;
    };
    using Painter = std::function<Painted()>;

    explicit Texture(std::string name) : name_(std::move(name)) {}
    // RGBA8 pixels, rows bottom to top; `rgba` holds width * height * 4 bytes.
    Texture(std::string name, int width, int height, Pixels rgba);

    const std::string& name() const { return name_; }
    int width() const;
    int height() const;
    // True from the first pixels (or painter) on, even once their bytes are dropped.
    bool hasPixels() const { return pixels_ != nullptr; }
    // Empty without pixels, or once their bytes are dropped.
    const Pixels& pixels() const;
    // Painted pixels halved again and again down to one pixel (each level half the size of
    // the one before, rounded down, at least 1; each pixel the average of the ones it covers):
    // made with the painting, off the frame, so the renderer need not work them out. Empty for
    // pixels that were set, or once their bytes are dropped.
    const std::vector<Pixels>& halvings() const;
    // The pixels themselves, shared with every texture showing them (null without pixels): the
    // renderer keeps one GPU copy per set.
    std::shared_ptr<const Pixels> sharedPixels() const;
    // Frees the bytes of the pixels, for every texture sharing them: for the renderer, once
    // the GPU holds them.
    void dropBytes();
    // Replaces the pixels; a size that does not match width * height * 4 is refused (false).
    bool setPixels(int width, int height, Pixels rgba);
    // Replaces the pixels with the ones `painter` makes when they are first needed. Painted
    // bytes that do not match their size, or a painter that throws, leave the texture empty,
    // with a warning.
    void setPainter(Painter painter);
    // Runs the painter now if it has not run (a no-op otherwise).
    void paint() const;
    // False while pixels wait for their painter (or there are none).
    bool painted() const { return pixels_ && pixels_->done; }
    // Shows `source`'s present pixels without copying them (later changes to either stay its own).
    void sharePixels(const Texture& source);
    // Rises with every change of pixels.
    int revision() const { return revision_; }

    // The levels below `pixels` (width x height, `channels` bytes a pixel), as `halvings`
    // holds them.
    static std::vector<Pixels> halve(int width, int height, const Pixels& pixels, int channels = 4);

  private:
    // One set of pixels, shared by the textures showing it.
    struct Store {
        std::once_flag painting;
        std::atomic<bool> done{false};
        Painter painter;  // empty once run
        int width = 0;
        int height = 0;
        Pixels bytes;
        std::vector<Pixels> halvings;
    };

    // The store, painted; null without pixels.
    Store* ready() const;

    std::string name_;
    std::shared_ptr<Store> pixels_;
    int revision_ = 0;
};

}  // namespace stripes

#pragma once
// An offscreen image with a depth buffer: the frame is drawn here, copied to the window and
// read back for screenshots, so what a screenshot shows never depends on the window being
// visible.

#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"

namespace stripes {

// What a target holds beyond a plain frame.
struct TargetFormat {
    // Room for every mipmap level, made with the colour image, so that making the mipmaps
    // later needs no second copy of it.
    bool mipmaps = false;
    // 16-bit depth: enough for a view that looks across a short depth range.
    bool shallowDepth = false;

    bool operator==(const TargetFormat&) const = default;
};

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes) the images when the size or format changes; a dropped depth buffer
    // is made again for the colour image kept.
    void ensure(int width, int height, TargetFormat format = {});
    // Keeps only the colour image, for a picture drawn once and then only sampled (the depth
    // buffer is as large as the picture). Drawing again needs `ensure`.
    void dropDepth();
    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint colorTexture() const { return color_; }

    // Copies the image to the window's framebuffer.
    void blitToScreen(int screenWidth, int screenHeight) const;
    // RGBA8 pixels, rows top to bottom (as image files store them), opaque.
    std::vector<std::uint8_t> read() const;

  private:
    void release();
    void makeColor(int width, int height, TargetFormat format);

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    TargetFormat format_;
};

}  // namespace stripes

/*
 * Owns a colour texture, a depth buffer and the framebuffer joining them, and makes them only when
 * asked. ensure() must come before bind(), and again after dropDepth(), which deletes the
 * framebuffer along with the depth buffer. Size and format are remembered to tell whether the
 * colour texture can be kept. Every call that touches GL, the destructor's included, needs the
 * context current.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace stripes {
namespace {

// Immutable storage lets mipmaps be made in place; WebGL 2 always has it, a desktop driver
// from GL 4.2 or with the extension (every current one).
bool hasTextureStorage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // epoxy gives the version as ten times the major number plus the minor: 4.2 is 42.
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}

}  // namespace

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    dropDepth();
    if (color_)
        glDeleteTextures(1, &color_);
    color_ = 0;
}

void RenderTarget::dropDepth() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    // Zero marks them as gone: ensure() looks at framebuffer_ to see what to make again, and a
    // second call here deletes nothing. Zero is also the window's framebuffer, which bind() would
    // then select.
    framebuffer_ = depth_ = 0;
}

void RenderTarget::ensure(int width, int height, TargetFormat format) {
    // A minimised window may report 0, and a texture needs at least one pixel each way.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool same = color_ && width == width_ && height == height_ && format == format_;
    // Returns without binding anything, so callers bind for themselves.
    if (same && framebuffer_)
        return;
    if (!same)
        makeColor(width, height, format);
    // A colour image kept when its depth buffer went is drawn into again as it is: a software
    // GL spends milliseconds making a large one.
    glGenRenderbuffers(1, &depth_);
    // No old handles are overwritten here: either makeColor() released them or dropDepth() had
    // zeroed both.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          format.shallowDepth ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width,
                          height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the offscreen frame cannot be made on this GPU");
}

void RenderTarget::makeColor(int width, int height, TargetFormat format) {
    // Immutable storage cannot be resized, so a new size or format needs a new texture; the depth
    // buffer and framebuffer go too, as they belong to the old one.
    release();
    if (!hasTextureStorage())
        throw std::runtime_error(
            "the offscreen frame cannot be made on this GPU: it has no "
            "texture storage (OpenGL 4.2 or GL_ARB_texture_storage)");
    width_ = width;
    height_ = height;
    format_ = format;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The full chain down to 1 x 1: for 1024 pixels bit_width gives 11 levels, 1024 to 1.
    const int levels = format.mipmaps ? std::bit_width(unsigned(std::max(width, height))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of a framebuffer, so it has to be set again at each switch of
    // target.
    glViewport(0, 0, width_, height_);
}

void RenderTarget::blitToScreen(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    // Leaves the window bound for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::read() const {
    // Empty before the first ensure(), when the size is still 0 x 0.
    std::vector<std::uint8_t> flipped(size_t(width_) * size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const size_t row = size_t(width_) * 4;
    std::vector<std::uint8_t> out(flipped.size());
    for (int y = 0; y < height_; ++y) {
        // GL's first row is the bottom one: with a height of 3, output row 0 comes from row 2.
        std::copy_n(flipped.begin() + std::ptrdiff_t(size_t(height_ - 1 - y) * row), row,
                    out.begin() + std::ptrdiff_t(size_t(y) * row));
    }
    // Blended surfaces leave the alpha channel below one; a picture of the screen is opaque.
    for (size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    return out;
}

}  // namespace stripes

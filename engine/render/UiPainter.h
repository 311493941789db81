#pragma once
// Queues the UI's quads in the order they are painted and draws them in as few calls as the
// order allows (one per run of quads that share a texture). Positions are screen pixels,
// y up.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gl.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/ScreenRect.h"

namespace stripes {

class GlProgram;

// A texture and how to sample it.
struct UiTexture {
    GLuint texture = 0;
    GLuint sampler = 0;
};

class UiPainter {
  public:
    explicit UiPainter(GlProgram& program);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // White is what plain shapes sample (they are drawn by their mode, not their texture).
    void begin(UiTexture white);

    // uv0 is the top-left corner's, uv1 the bottom-right's; by default the whole image (whose
    // rows run bottom to top).
    void image(const ScreenRect& r, UiTexture t, Vec4 color, Vec2 uv0 = Vec2(0.f, 1.f),
               Vec2 uv1 = Vec2(1.f, 0.f));
    // The part of an image within `uvRadius` of `uvCentre`, cut to the disc inside `r`.
    void imageDisc(const ScreenRect& r, UiTexture t, Vec4 color, Vec2 uvCentre, float uvRadius);
    void rect(const ScreenRect& r, Vec4 color) { image(r, white_, color); }
    // A rectangle with rounded corners, shaded from `top` to `bottom`.
    void roundedRect(const ScreenRect& r, float radius, Vec4 top, Vec4 bottom);
    void disc(Vec2 centre, float radius, Vec4 color);
    // A ring from `inner` (a fraction of the radius) to the radius.
    void ring(Vec2 centre, float radius, float inner, Vec4 color);
    void text(const TextBlock& block, UiTexture atlas, Vec4 color);

    // Draws everything queued, in order, onto the bound framebuffer of `screen` pixels.
    void flush(Vec2 screen);
    int quads() const { return quads_; }
    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
        Vec4 shape;  // mode, then the mode's numbers (see the ui shader)
    };
    struct Batch {
        UiTexture texture;
        size_t firstIndex = 0;
        size_t count = 0;
    };
    void quad(const ScreenRect& r, Vec2 uv0, Vec2 uv1, Vec4 top, Vec4 bottom, Vec4 shape,
              UiTexture t);

    GlProgram& program_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    UiTexture white_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    int quads_ = 0;
    int drawCalls_ = 0;
};

}  // namespace stripes

/*
 * Collects a frame's quads in one vertex and one index list, then draws them in the order they
 * were queued. Each shape call ends in quad(), which opens a new batch when the texture or sampler
 * changes; flush() uploads both lists and makes one draw call per batch. The kind of shape travels
 * with each vertex, so one program draws them all. begin() must open each frame, because flush()
 * leaves the lists filled.
 */
#include "engine/render/UiPainter.h"

#include <cstddef>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlProgram.h"

namespace stripes {
namespace {

// These are floats because they travel in the first component of the `shape` vertex attribute; the
// other three hold that kind's parameters.
constexpr float kTexture = 0.f, kText = 1.f, kDisc = 2.f, kRing = 3.f, kRounded = 4.f,
                kTextureDisc = 5.f;

}  // namespace

UiPainter::UiPainter(GlProgram& program) : program_(program) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so flush() gets the index buffer back by binding
    // the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, shape)));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// `white` goes under the discs, rings and rounded panels, so neighbouring ones share a batch.
void UiPainter::begin(UiTexture white) {
    white_ = white;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_ = 0;
    drawCalls_ = 0;
}

void UiPainter::quad(const ScreenRect& r, Vec2 uv0, Vec2 uv1, Vec4 top, Vec4 bottom, Vec4 shape,
                     UiTexture t) {
    // A gradient with one visible edge is still drawn; only a quad transparent at both is dropped.
    if (top.w <= 0.f && bottom.w <= 0.f)
        return;
    // Only the last batch is compared, since joining an earlier one would change what covers what:
    // textures A, A, B, A make three batches.
    if (batches_.empty() || batches_.back().texture.texture != t.texture ||
        batches_.back().texture.sampler != t.sampler) {
        batches_.push_back({t, indices_.size(), 0});
    }
    // Indices count from the start of the whole list: the third quad starts at vertex 8 and adds
    // 8, 9, 10, 8, 10, 11.
    const auto base = std::uint32_t(vertices_.size());
    // uv0 is the top-left corner's, uv1 the bottom-right's.
    vertices_.push_back({{r.min.x, r.max.y}, {uv0.x, uv0.y}, top, shape});
    vertices_.push_back({{r.max.x, r.max.y}, {uv1.x, uv0.y}, top, shape});
    vertices_.push_back({{r.max.x, r.min.y}, {uv1.x, uv1.y}, bottom, shape});
    vertices_.push_back({{r.min.x, r.min.y}, {uv0.x, uv1.y}, bottom, shape});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + i);
    batches_.back().count += 6;
    ++quads_;
}

void UiPainter::image(const ScreenRect& r, UiTexture t, Vec4 color, Vec2 uv0, Vec2 uv1) {
    quad(r, uv0, uv1, color, color, Vec4(kTexture, 0, 0, 0), t);
}

// The uv circle also goes into `shape`. A centre of (0.5, 0.5) with radius 0.25 spans (0.25, 0.75)
// at the top left to (0.75, 0.25) at the bottom right.
void UiPainter::imageDisc(const ScreenRect& r, UiTexture t, Vec4 color, Vec2 uvCentre,
                          float uvRadius) {
    // Images store rows bottom to top: v grows upward.
    quad(r, uvCentre + Vec2(-uvRadius, uvRadius), uvCentre + Vec2(uvRadius, -uvRadius), color,
         color, Vec4(kTextureDisc, uvCentre.x, uvCentre.y, uvRadius), t);
}

// The uv here is the offset from the centre in pixels: a 200 by 100 panel runs from (-100, 50) to
// (100, -50). The radius is capped at half the shorter side, which gives fully round ends.
void UiPainter::roundedRect(const ScreenRect& r, float radius, Vec4 top, Vec4 bottom) {
    const Vec2 half = r.size() * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    quad(r, -half * Vec2(1, -1), half * Vec2(1, -1), top, bottom,
         Vec4(kRounded, half.x, half.y, radius), white_);
}

// The uv runs from -1 to 1, so the circle's edge lies at distance 1 whatever the radius.
void UiPainter::disc(Vec2 centre, float radius, Vec4 color) {
    const ScreenRect r{centre - radius, centre + radius};
    quad(r, Vec2(-1.f, 1.f), Vec2(1.f, -1.f), color, color, Vec4(kDisc, 0, 0, 0), white_);
}

// `inner` is a fraction of the radius: 0.9 of 60 pixels leaves a band 6 wide.
void UiPainter::ring(Vec2 centre, float radius, float inner, Vec4 color) {
    const ScreenRect r{centre - radius, centre + radius};
    quad(r, Vec2(-1.f, 1.f), Vec2(1.f, -1.f), color, color, Vec4(kRing, inner, 0, 0), white_);
}

void UiPainter::text(const TextBlock& block, UiTexture atlas, Vec4 color) {
    for (const GlyphQuad& g : block.glyphs) {
        // The edge value is divided by 255 because a one-byte channel is sampled as 0 to 1.
        quad(g.rect, Vec2(g.u0, g.v0), Vec2(g.u1, g.v1), color, color,
             Vec4(kText, FontAtlas::kTexelsPerUnit, FontAtlas::kOnEdge / 255.f, 0), atlas);
    }
}

void UiPainter::flush(Vec2 screen) {
    if (batches_.empty())
        return;
    program_.use();
    program_.set("uScreen", screen);
    program_.set("uTexture", 0);
    // Must come before the index upload, which goes to the index buffer of whichever vertex array
    // is bound.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture.texture);
        glBindSampler(0, b.texture.sampler);
        // The offset is in bytes: a batch starting at index 12 begins at byte 48.
        glDrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.firstIndex * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    // A bound sampler overrides the texture's own settings, so it is released for whatever uses
    // unit 0 next.
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace stripes

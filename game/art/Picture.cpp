/*
 * Turns distance functions into pixels. A picture starts fully clear; shade overwrites all of it,
 * while paint blends one shape over what is already there, so the order of calls decides what ends
 * up on top. Pixels stay floating-point with colour not multiplied by alpha, and are clamped to
 * bytes only in rgba.
 */
#include "game/art/Picture.h"

#include "engine/core/ParallelFor.h"

namespace stripes::art {

Shape circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    return [=](Vec2 p) {
        // The box is shrunk by the corner radius and the last term grows it back, so rounding
        // never widens it past halfSize.
        const Vec2 q = glm::abs(p - centre) - halfSize + cornerRadius;
        return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - cornerRadius;
    };
}

Shape capsule(Vec2 from, Vec2 to, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - from, ba = to - from;
        // Clamping to the segment makes points beyond an end measure to that end, which rounds the
        // caps. The ends must differ, as their squared distance is the divisor.
        const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
        return glm::length(pa - ba * h) - radius;
    };
}

Shape triangle(Vec2 a, Vec2 b, Vec2 c) {
    return [=](Vec2 p) {
        // The distance to the nearest edge, signed by which side of all three edges p lies.
        const Vec2 e[3] = {b - a, c - b, a - c}, v[3] = {p - a, p - b, p - c};
        // The winding's sign, so corners may be given in either order.
        const float s = glm::sign(e[0].x * e[2].y - e[0].y * e[2].x);
        float d = 1e9f, inside = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const Vec2 q =
                v[i] - e[i] * glm::clamp(glm::dot(v[i], e[i]) / glm::dot(e[i], e[i]), 0.f, 1.f);
            d = std::min(d, glm::dot(q, q));
            inside = std::min(inside, s * (v[i].x * e[i].y - v[i].y * e[i].x));
        }
        return -std::sqrt(d) * glm::sign(inside);
    };
}

Shape ring(Vec2 centre, float radius, float thickness) {
    // The band straddles the radius: radius 0.3 and thickness 0.1 cover 0.25 to 0.35.
    return [=](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; };
}

Shape without(Shape shape, Shape hole) {
    return [=](Vec2 p) { return std::max(shape(p), -hole(p)); };
}

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width * height), Vec4(0.f)) {
}

void Picture::shade(const std::function<Vec4(Vec2 uv)>& colourAt) {
    auto row = [&](std::size_t y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 uv((float(x) + 0.5f) / float(width_), (float(y) + 0.5f) / float(height_));
            pixels_[y * size_t(width_) + size_t(x)] = colourAt(uv);
        }
    };
    // A screen-sized picture (a backdrop) is painted by rows side by side.
    if (size_t(width_) * size_t(height_) >= kLargePicture) {
        // Each row writes only its own pixels, but colourAt may run on several threads at once, so
        // it must not change shared state.
        parallelFor(size_t(height_), row);
        return;
    }
    for (int y = 0; y < height_; ++y)
        row(size_t(y));
}

void Picture::paint(const Shape& shape, Vec4 colour, float softness) {
    // At least one pixel of the shorter side, so zero softness still gives smooth edges and the
    // division below is by a positive number.
    const float edge = std::max(softness, 1.f / float(std::min(width_, height_)));
    const Vec2 pixel(1.f / float(width_), 1.f / float(height_));
    auto blend = [&](Vec4& px, float cover) {
        // "Over" compositing, so shapes painted on a clear background keep soft edges.
        const float a = cover + px.w * (1.f - cover);
        // Dividing by the new alpha keeps the colour undimmed: half cover over a clear pixel
        // stores the full colour with alpha 0.5.
        const Vec3 rgb = (Vec3(colour) * cover + Vec3(px) * px.w * (1.f - cover)) / a;
        px = Vec4(rgb, a);
    };
    // Blocks of pixels wholly outside or inside the shape are settled by one distance at their
    // middle: shapes' distances never overstate, so a block farther than its own half
    // diagonal from the edge is all on one side of it.
    constexpr int kBlock = 8;
    // Half the soft edge is added because cover fades from 1 to 0 across that distance on both
    // sides of the outline.
    const float reach = glm::length(pixel * float(kBlock) * 0.5f) + 0.5f * edge;
    for (int by = 0; by < height_; by += kBlock) {
        for (int bx = 0; bx < width_; bx += kBlock) {
            const int ex = std::min(bx + kBlock, width_), ey = std::min(by + kBlock, height_);
            const Vec2 middle = Vec2(float(bx + ex), float(by + ey)) * 0.5f * pixel;
            const float d = shape(middle);
            if (d > reach)
                continue;
            const bool inside = d < -reach;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const Vec2 uv = (Vec2(float(x), float(y)) + 0.5f) * pixel;
                    const float cover =
                        (inside ? 1.f : glm::clamp(0.5f - shape(uv) / edge, 0.f, 1.f)) * colour.w;
                    // Zero cover on a clear pixel would make blend divide by zero.
                    if (cover > 0.f)
                        blend(pixels_[size_t(y * width_ + x)], cover);
                }
            }
        }
    }
}

std::vector<std::uint8_t> Picture::rgba() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    // Reads the pixels as one run of floats, so float i becomes byte i; the picture must not be
    // empty.
    const float* in = &pixels_.front().x;
    const size_t rowBytes = size_t(width_) * 4;
    auto row = [&](std::size_t y) {
        // Adding 0.5 rounds to nearest: 0.5 becomes 128.
        for (size_t i = y * rowBytes; i < (y + 1) * rowBytes; ++i)
            out[i] = std::uint8_t(std::min(std::max(in[i], 0.f), 1.f) * 255.f + 0.5f);
    };
    if (pixels_.size() >= kLargePicture) {
        parallelFor(size_t(height_), row);
        return out;
    }
    for (int y = 0; y < height_; ++y)
        row(size_t(y));
    return out;
}

}  // namespace stripes::art

#pragma once
// A picture being painted in code, in floating-point RGBA, that becomes a Texture. Shapes
// are signed distance functions over the picture's unit square (0..1 on both axes, y up), so
// their edges come out smooth at any size.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace stripes::art {

// Distance from a point to a shape's edge, negative inside.
using Shape = std::function<float(Vec2)>;

Shape circle(Vec2 centre, float radius);
Shape roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
Shape capsule(Vec2 from, Vec2 to, float radius);  // a thick line with round ends
Shape triangle(Vec2 a, Vec2 b, Vec2 c);
Shape ring(Vec2 centre, float radius, float thickness);
Shape without(Shape shape, Shape hole);

class Picture {
  public:
    static constexpr std::size_t kLargePicture = 512 * 512;

    explicit Picture(int size) : Picture(size, size) {}
    Picture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Every pixel from a function of its place (u, v in 0..1, v up).
    void shade(const std::function<Vec4(Vec2 uv)>& colourAt);
    // Lays `colour` over the pixels inside `shape`, with soft edges `softness` wide (in units
    // of the picture).
    void paint(const Shape& shape, Vec4 colour, float softness = 0.f);

    Vec4 at(int x, int y) const { return pixels_[size_t(y * width_ + x)]; }

    // 8-bit RGBA rows, bottom row first, as a Texture holds them.
    std::vector<std::uint8_t> rgba() const;

  private:
    int width_, height_;
    std::vector<Vec4> pixels_;
};

}  // namespace stripes::art

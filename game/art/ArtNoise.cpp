#include "game/art/ArtNoise.h"

#include <initializer_list>

namespace stripes::art {

std::uint32_t hash3(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    for (std::uint32_t v : {std::uint32_t(x), std::uint32_t(y), std::uint32_t(z)}) {
        h ^= v * 0x85EBCA6Bu;
        h = (h << 13) | (h >> 19);
        h = h * 5u + 0xE6546B64u;
    }
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float hashUnit(std::uint32_t h) {
    return float(h >> 8) * (1.f / 16777216.f);
}

namespace {

// The whole part of a lattice coordinate, rounding down (cheaper than floor() on baseline x86).
int cellOf(float v) {
    const int i = int(v);
    return v < float(i) ? i - 1 : i;
}

int wrapped(int i, int period) {
    const int r = i % period;
    return r < 0 ? r + period : r;
}

// A light hash for lattice corners: textures ask for millions of them at start-up.
float corner(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return hashUnit(h);
}

}  // namespace

float tiledNoise(Vec2 p, int period, std::uint32_t seed) {
    const int cx = cellOf(p.x), cy = cellOf(p.y);
    const Vec2 f = p - Vec2(float(cx), float(cy));
    const Vec2 s = f * f * (3.f - 2.f * f);  // smooth between lattice points
    const int x0 = wrapped(cx, period), y0 = wrapped(cy, period);
    const int x1 = x0 + 1 == period ? 0 : x0 + 1, y1 = y0 + 1 == period ? 0 : y0 + 1;
    const float bottom = glm::mix(corner(x0, y0, seed), corner(x1, y0, seed), s.x);
    const float top = glm::mix(corner(x0, y1, seed), corner(x1, y1, seed), s.x);
    return glm::mix(bottom, top, s.y);
}

float tiledFractal(Vec2 p, int period, int octaves, std::uint32_t seed) {
    float sum = 0.f, weight = 0.5f, total = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += tiledNoise(p, period, seed + std::uint32_t(o)) * weight;
        total += weight;
        p *= 2.f;
        period *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

float NoiseStream::next() {
    // xorshift32: fast, and plenty for hiss and rumble.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return hashUnit(state_) * 2.f - 1.f;
}

}  // namespace stripes::art

#pragma once
// Deterministic noise for textures, meshes and sounds: integer hashing rather than a
// standard-library engine, so the art comes out the same on every platform and compiler.
#include <cstdint>

#include "engine/core/Math.h"

namespace stripes::art {

std::uint32_t hash3(int x, int y, int z, std::uint32_t seed);
// A hash as a number in [0, 1).
float hashUnit(std::uint32_t h);

// Smooth value noise in [0, 1) that repeats every `period` units on both axes, so textures
// made from it tile without seams.
float tiledNoise(Vec2 p, int period, std::uint32_t seed);
// Octaves of tiledNoise, each twice as fine and half as strong; in [0, 1).
float tiledFractal(Vec2 p, int period, int octaves, std::uint32_t seed);

// White noise in [-1, 1), one value after another.
class NoiseStream {
  public:
    explicit NoiseStream(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next();

  private:
    std::uint32_t state_;
};

}  // namespace stripes::art

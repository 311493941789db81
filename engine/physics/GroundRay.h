#pragma once
// A ray against a height field, walked cell by cell over its grid with two exact triangle
// tests per cell (the triangles Bullet collides with), nearest cell first; cells the ray
// passes wholly above or below are skipped on their corner heights.
//
// Works in grid space: x and z count grid points, y is the stored height (0..1). A ray's
// fractions and the sides it meets are the same there as in the world.
#include <optional>

#include "engine/core/Math.h"

namespace stripes {

class Terrain;

struct GroundHit {
    float fraction;  // of the way from..to
    Vec3 normal;     // in grid space, toward the ray's start, not unit length
};

// The first crossing of the surface before `limit` (a fraction of the way), if any.
std::optional<GroundHit> rayOntoGround(const Terrain& terrain, const Vec3& from, const Vec3& to,
                                       float limit);

}  // namespace stripes

#pragma once
// What a navigation mesh is baked from: a triangle soup of walkable ground and the boxes that
// stand on it (their footprint, widened by the agent radius, is cut out of the mesh).
#include <vector>

#include "engine/core/Math.h"

namespace stripes {

struct NavObstacle {
    Vec3 center{0.f};
    Vec3 halfExtents{0.5f};
    Quat rotation = identityRotation();
};

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle; either winding is walkable
    std::vector<NavObstacle> obstacles;

    // A height field of resolution x resolution samples (row-major: z rows, then x) with
    // values 0..1 scaled by maxHeight, spanning width along +x and depth along +z from origin.
    void addHeightField(const Vec3& origin, int resolution, float width, float depth,
                        float maxHeight, const std::vector<float>& heights);
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
};

}  // namespace stripes

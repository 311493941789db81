#pragma once
// Triangles of one part of a model, in the part's own frame (metres, +X right, +Y up, +Z
// forward). The front of a triangle (a, b, c) is the side that cross(b - a, c - a) points
// to; only fronts are drawn, and normals should point out of them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace stripes {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position
    std::vector<Vec2> uvs;               // one per position, or none (the texture's centre)
    std::vector<Vec3> colors;            // one per position, or none (white)
    std::vector<std::uint32_t> indices;  // three per triangle

    // Every per-vertex list has the right length and every index points at a vertex.
    bool valid() const;
    // The smallest box holding every position; zero-sized for an empty mesh.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

// A box of `size` centred on the origin, with flat normals and uvs 0..1 on every face.
Mesh boxMesh(Vec3 size);

}  // namespace stripes

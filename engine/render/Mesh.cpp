/*
 * Checks, measures and builds triangle meshes on the CPU. The checks and bounds read a mesh's
 * lists and change nothing, while the box builder fills all but the colours, in step with each
 * other, so its result passes the check.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>

namespace stripes {

bool Mesh::valid() const {
    const size_t n = positions.size();
    if (normals.size() != n)
        return false;
    if (!uvs.empty() && uvs.size() != n)
        return false;
    if (!colors.empty() && colors.size() != n)
        return false;
    if (indices.size() % 3 != 0)
        return false;
    // True for an empty list too, so a mesh with no triangles, or with nothing at all, is valid.
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty())
        return Vec3(0.f);
    // Starts from a real vertex: starting from zero would stretch the bounds to the pivot.
    Vec3 m = positions.front();
    for (const Vec3& p : positions)
        m = glm::min(m, p);
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty())
        return Vec3(0.f);
    Vec3 m = positions.front();
    for (const Vec3& p : positions)
        m = glm::max(m, p);
    return m;
}

Mesh boxMesh(Vec3 size) {
    const Vec3 h = size * 0.5f;
    // Each face: its outward normal and two edge directions whose cross product is the normal.
    struct Face {
        Vec3 normal, u, v;
    };
    const std::array<Face, 6> faces = {{
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    }};
    Mesh m;
    for (const Face& f : faces) {
        // Corners are not shared between faces, since each face needs its own normal: 24 vertices
        // in all.
        const auto base = std::uint32_t(m.positions.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vec2& c : corners) {
            // For size (2, 4, 6), h is (1, 2, 3), and the +X face's first corner (1, -1, 1) lands
            // at (1, -2, 3).
            m.positions.push_back((f.normal + f.u * c.x + f.v * c.y) * h);
            m.normals.push_back(f.normal);
            m.uvs.push_back(c * 0.5f + 0.5f);
        }
        // Both triangles run from u towards v, so their fronts face along the normal.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            m.indices.push_back(base + i);
    }
    return m;
}

}  // namespace stripes

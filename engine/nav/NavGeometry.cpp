#include "engine/nav/NavGeometry.h"

namespace stripes {

void NavGeometry::addHeightField(const Vec3& origin, int resolution, float width, float depth,
                                 float maxHeight, const std::vector<float>& heights) {
    const int first = int(vertices.size());
    const float dx = width / float(resolution - 1);
    const float dz = depth / float(resolution - 1);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            const float h = heights[size_t(z) * resolution + x] * maxHeight;
            vertices.push_back(origin + Vec3(x * dx, h, z * dz));
        }
    }
    // Each cell splits along its diagonal from (x, z + 1) to (x + 1, z), as the terrain
    // collider does, so agents stand where bodies land.
    for (int z = 0; z + 1 < resolution; ++z) {
        for (int x = 0; x + 1 < resolution; ++x) {
            const int a = first + z * resolution + x;
            const int b = a + 1;
            const int c = a + resolution;
            const int d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
}

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int first = int(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

}  // namespace stripes

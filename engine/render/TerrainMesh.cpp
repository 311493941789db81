#include "engine/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>

namespace stripes {
namespace {

// A little variety in the grass from a cheap hash of the grid position.
float jitter(int x, int z) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(z) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 1023u) / 1023.f;
}

}  // namespace

Mesh terrainMesh(const Terrain& t) {
    Mesh mesh;
    const int n = t.resolution;
    if (n < 2 || t.heights.size() != size_t(n) * size_t(n))
        return mesh;
    const int step = std::max(1, (n - 2) / (kTerrainMaxSide - 1) + 1);
    std::vector<int> samples;
    for (int i = 0; i < n - 1; i += step)
        samples.push_back(i);
    samples.push_back(n - 1);
    const int side = int(samples.size());
    const float dx = t.size.x / float(n - 1);
    const float dz = t.size.y / float(n - 1);
    auto heightAt = [&](int x, int z) {
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        return t.heights[size_t(z) * size_t(n) + size_t(x)] * t.height;
    };

    for (int zi = 0; zi < side; ++zi) {
        for (int xi = 0; xi < side; ++xi) {
            const int x = samples[size_t(xi)];
            const int z = samples[size_t(zi)];
            const Vec3 p(float(x) * dx, heightAt(x, z), float(z) * dz);
            const float hx = heightAt(x + 1, z) - heightAt(x - 1, z);
            const float hz = heightAt(x, z + 1) - heightAt(x, z - 1);
            const Vec3 normal = glm::normalize(Vec3(-hx / (2.f * dx), 1.f, -hz / (2.f * dz)));
            const float steep = std::clamp((0.92f - normal.y) * 5.f, 0.f, 1.f);
            const float v = jitter(x, z);
            const Vec3 grass(0.36f + 0.06f * v, 0.55f + 0.08f * v, 0.22f);
            const Vec3 rock(0.48f + 0.05f * v, 0.45f + 0.05f * v, 0.41f);
            mesh.positions.push_back(p);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back(Vec2(p.x, p.z) / kTerrainTileMetres);
            mesh.colors.push_back(glm::mix(grass, rock, steep));
        }
    }
    // Two triangles a cell, fronts up: (a, c, b) runs so that cross(c - a, b - a) is +y.
    for (int zi = 0; zi + 1 < side; ++zi) {
        for (int xi = 0; xi + 1 < side; ++xi) {
            const auto a = std::uint32_t(zi * side + xi);
            const auto b = a + 1;
            const auto c = a + std::uint32_t(side);
            const auto d = c + 1;
            for (std::uint32_t i : {a, c, b, b, c, d})
                mesh.indices.push_back(i);
        }
    }
    return mesh;
}

}  // namespace stripes

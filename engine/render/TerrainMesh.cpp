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

// The grid's sample points (every `step`th height, the last one always) and how a vertex is
// made at any of them.
struct Grid {
    explicit Grid(const Terrain& t) : t(t) {
        const int n = t.resolution;
        if (n < 2 || t.heights.size() != size_t(n) * size_t(n))
            return;
        const int step = std::max(1, (n - 2) / (kTerrainMaxSide - 1) + 1);
        for (int i = 0; i < n - 1; i += step)
            samples.push_back(i);
        samples.push_back(n - 1);
        dx = t.size.x / float(n - 1);
        dz = t.size.y / float(n - 1);
    }
    int side() const { return int(samples.size()); }
    float heightAt(int x, int z) const {
        const int n = t.resolution;
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        return t.heights[size_t(z) * size_t(n) + size_t(x)] * t.height;
    }
    // The samples from (x0, z0) to (x1, z1), inclusive, as a mesh of their own.
    Mesh rect(int x0, int z0, int x1, int z1) const {
        Mesh mesh;
        for (int zi = z0; zi <= z1; ++zi) {
            for (int xi = x0; xi <= x1; ++xi)
                vertex(mesh, samples[size_t(xi)], samples[size_t(zi)]);
        }
        // Two triangles a cell, fronts up: (a, c, b) runs so that cross(c - a, b - a) is +y.
        const int width = x1 - x0 + 1;
        for (int zi = 0; zi < z1 - z0; ++zi) {
            for (int xi = 0; xi < x1 - x0; ++xi) {
                const auto a = std::uint32_t(zi * width + xi);
                const auto b = a + 1;
                const auto c = a + std::uint32_t(width);
                const auto d = c + 1;
                for (std::uint32_t i : {a, c, b, b, c, d})
                    mesh.indices.push_back(i);
            }
        }
        return mesh;
    }
    void vertex(Mesh& mesh, int x, int z) const {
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

    const Terrain& t;
    std::vector<int> samples;
    float dx = 0.f, dz = 0.f;
};

}  // namespace

Mesh terrainMesh(const Terrain& t) {
    const Grid grid(t);
    if (grid.samples.empty())
        return {};
    return grid.rect(0, 0, grid.side() - 1, grid.side() - 1);
}

int terrainChunkRows(const Terrain& t) {
    const Grid grid(t);
    return grid.samples.empty() ? 0 : (grid.side() - 2) / kTerrainChunkCells + 1;
}

std::vector<Mesh> terrainChunkRow(const Terrain& t, int row) {
    const Grid grid(t);
    std::vector<Mesh> chunks;
    const int last = grid.side() - 1;
    const int z = row * kTerrainChunkCells;
    if (grid.samples.empty() || row < 0 || z >= last)
        return chunks;
    for (int x = 0; x < last; x += kTerrainChunkCells) {
        chunks.push_back(grid.rect(x, z, std::min(x + kTerrainChunkCells, last),
                                   std::min(z + kTerrainChunkCells, last)));
    }
    return chunks;
}

}  // namespace stripes

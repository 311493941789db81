#include "engine/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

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
    // The same rect thinned to every `step`th sample inside (the last one always), but with
    // every sample along its edges, so that it meets any neighbour, thinned or not, on the
    // very same vertices: no crack to see the sky through, and nothing hanging below to draw.
    // Empty when the rect is too narrow to thin (fewer than two thinned cells a side).
    Mesh thinnedRect(int x0, int z0, int x1, int z1, int step) const {
        auto lines = [step](int from, int to) {
            std::vector<int> at;
            for (int i = from; i < to; i += step)
                at.push_back(i);
            at.push_back(to);
            return at;
        };
        const std::vector<int> xs = lines(x0, x1), zs = lines(z0, z1);
        if (xs.size() < 3 || zs.size() < 3)
            return {};
        Mesh mesh;
        const int width = x1 - x0 + 1;
        constexpr std::uint32_t kNone = ~0u;
        std::vector<std::uint32_t> made(size_t(width) * size_t(z1 - z0 + 1), kNone);
        auto index = [&](int xi, int zi) {
            std::uint32_t& i = made[size_t(zi - z0) * size_t(width) + size_t(xi - x0)];
            if (i == kNone) {
                i = std::uint32_t(mesh.positions.size());
                vertex(mesh, samples[size_t(xi)], samples[size_t(zi)]);
            }
            return i;
        };
        std::vector<std::uint32_t> ring;
        // One side of a cell, from (ax, az) to just before (bx, bz): every sample on it when
        // it lies on the rect's edge, else its first corner alone.
        auto side = [&](int ax, int az, int bx, int bz, bool edge) {
            const int n = std::max(std::abs(bx - ax), std::abs(bz - az));
            const int sx = (bx > ax) - (bx < ax), sz = (bz > az) - (bz < az);
            for (int k = 0; k < (edge ? n : 1); ++k)
                ring.push_back(index(ax + sx * k, az + sz * k));
        };
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                const int l = xs[i], r = xs[i + 1], b = zs[j], t = zs[j + 1];
                const bool low = j == 0, right = i + 2 == xs.size(), high = j + 2 == zs.size(),
                           left = i == 0;
                // The cell's outline, counter-clockwise seen from above (x right, z up), from
                // its (l, b) corner.
                ring.clear();
                side(l, b, r, b, low);
                const size_t corner1 = ring.size();
                side(r, b, r, t, right);
                const size_t corner2 = ring.size();
                side(r, t, l, t, high);
                const size_t corner3 = ring.size();
                side(l, t, l, b, left);
                // A fan from a corner whose two sides are unbroken covers the cell without a
                // sliver of nothing. The (r, b) or (l, t) corner first: the same diagonal as
                // the full grid's cells.
                const std::pair<size_t, bool> corners[] = {{corner1, !low && !right},
                                                           {corner3, !high && !left},
                                                           {0, !left && !low},
                                                           {corner2, !right && !high}};
                const size_t from =
                    std::find_if(std::begin(corners), std::end(corners), [](auto c) {
                        return c.second;
                    })->first;
                std::rotate(ring.begin(), ring.begin() + std::ptrdiff_t(from), ring.end());
                // Counter-clockwise from above is a back: each fan triangle goes the other way.
                for (size_t k = 1; k + 1 < ring.size(); ++k) {
                    for (std::uint32_t v : {ring[0], ring[k + 1], ring[k]})
                        mesh.indices.push_back(v);
                }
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

std::vector<TerrainPiece> terrainChunkRow(const Terrain& t, int row) {
    const Grid grid(t);
    std::vector<TerrainPiece> chunks;
    const int last = grid.side() - 1;
    const int z0 = row * kTerrainChunkCells;
    if (grid.samples.empty() || row < 0 || z0 >= last)
        return chunks;
    const int z1 = std::min(z0 + kTerrainChunkCells, last);
    for (int x0 = 0; x0 < last; x0 += kTerrainChunkCells) {
        const int x1 = std::min(x0 + kTerrainChunkCells, last);
        chunks.push_back(
            {grid.rect(x0, z0, x1, z1), grid.thinnedRect(x0, z0, x1, z1, kTerrainCoarseStep)});
    }
    return chunks;
}

}  // namespace stripes

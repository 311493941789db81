// The drawn ground matches the height field it collides with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/TerrainMesh.h"

namespace stripes {
namespace {

Terrain field(int resolution, float size, float height) {
    Terrain t;
    t.resolution = resolution;
    t.size = Vec2(size);
    t.height = height;
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x)
            t.heights.push_back(float(x) / float(resolution - 1));  // a ramp rising along +x
    }
    return t;
}

TEST(TerrainMesh, FollowsTheHeightsWithFrontsUp) {
    const Terrain t = field(9, 80.f, 10.f);
    const Mesh m = terrainMesh(t);
    ASSERT_TRUE(m.valid());
    EXPECT_EQ(m.positions.size(), 81u);
    EXPECT_EQ(m.indices.size(), 8u * 8u * 6u);
    for (const Vec3& p : m.positions)
        EXPECT_NEAR(p.y, t.heightAt(p.x, p.z), 1e-4f);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
    }
    // The ramp's normals lean back against the rise.
    EXPECT_LT(m.normals[40].x, 0.f);
    EXPECT_NEAR(m.uvs[80].x, 80.f / kTerrainTileMetres, 1e-4f);
}

TEST(TerrainMesh, ABigFieldIsThinnedButKeepsItsEdges) {
    const Mesh m = terrainMesh(field(513, 500.f, 20.f));
    EXPECT_EQ(m.positions.size(), size_t(kTerrainMaxSide) * size_t(kTerrainMaxSide));
    EXPECT_EQ(m.boundsMax().x, 500.f);
    EXPECT_EQ(m.boundsMax().z, 500.f);
}

TEST(TerrainMesh, ABrokenFieldDrawsNothing) {
    Terrain t = field(4, 10.f, 1.f);
    t.heights.pop_back();
    EXPECT_TRUE(terrainMesh(t).positions.empty());
    EXPECT_TRUE(terrainMesh(Terrain{}).positions.empty());
}

// Every triangle of a mesh by its corners' places, sorted, so two cuttings of one ground can
// be compared.
using Corners = std::array<float, 9>;
std::vector<Corners> triangles(const std::vector<Mesh>& meshes) {
    std::vector<Corners> all;
    for (const Mesh& m : meshes) {
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Corners c{};
            for (size_t k = 0; k < 3; ++k) {
                const Vec3& p = m.positions[m.indices[i + k]];
                c[k * 3] = p.x;
                c[k * 3 + 1] = p.y;
                c[k * 3 + 2] = p.z;
            }
            all.push_back(c);
        }
    }
    std::sort(all.begin(), all.end());
    return all;
}

TEST(TerrainMesh, ItsPiecesHoldEveryTriangleOfTheWholeOnce) {
    struct Case {
        int resolution;
        int rows;
    };
    // One cell, a row of one piece, one cell past a piece, many pieces, a thinned field.
    for (const Case c : {Case{2, 1}, Case{33, 1}, Case{34, 2}, Case{130, 5}, Case{513, 8}}) {
        SCOPED_TRACE(c.resolution);
        const Terrain t = field(c.resolution, 100.f, 5.f);
        ASSERT_EQ(terrainChunkRows(t), c.rows);
        std::vector<Mesh> pieces;
        for (int row = 0; row < c.rows; ++row) {
            for (TerrainPiece& p : terrainChunkRow(t, row)) {
                Mesh& piece = p.full;
                EXPECT_TRUE(piece.valid());
                const Vec3 span = piece.boundsMax() - piece.boundsMin();
                const float cell = 100.f / float(std::min(c.resolution, kTerrainMaxSide) - 1);
                EXPECT_LE(span.x, float(kTerrainChunkCells) * cell * 1.001f);
                EXPECT_LE(span.z, float(kTerrainChunkCells) * cell * 1.001f);
                pieces.push_back(std::move(piece));
            }
        }
        EXPECT_TRUE(terrainChunkRow(t, c.rows).empty());
        EXPECT_EQ(triangles(pieces), triangles({terrainMesh(t)}));
    }
}

// Fields whose coarse pieces must still meet: a ramp, a sharp ridge either way across the
// pieces' edges on the very vertices that thinning skips, and the shipped ground.
Terrain ridges() {
    Terrain t = field(65, 100.f, 12.f);
    for (int z = 0; z < t.resolution; ++z) {
        for (int x = 0; x < t.resolution; ++x)
            t.heights[size_t(z * t.resolution + x)] = x == 31 || z == 17 ? 1.f : 0.f;
    }
    return t;
}

struct Field {
    std::string name;
    std::function<Terrain()> make;
    int narrowPieces;  // too narrow to thin: no coarse version
};
const Field kFields[] = {
    {"ramp", [] { return field(130, 100.f, 5.f); }, 4 + 4 + 1},
    {"one cell past a piece", [] { return field(34, 100.f, 5.f); }, 3},
    {"three cells past a piece", [] { return field(36, 100.f, 5.f); }, 0},
    {"ridges", ridges, 0},
    {"thinned", [] { return field(513, 500.f, 20.f); }, 0},
    {"shipped", [] { return *Terrain::load(STRIPES_SOURCE_DIR "/assets/terrain/Gameplay.json"); },
     0},
};

// Every edge of a mesh's triangles by its ends' places, with how many triangles share it.
using Segment = std::array<float, 6>;
std::map<Segment, int> edges(const Mesh& m) {
    std::map<Segment, int> all;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            Vec3 a = m.positions[m.indices[i + k]], b = m.positions[m.indices[i + (k + 1) % 3]];
            if (std::tie(b.x, b.z) < std::tie(a.x, a.z))
                std::swap(a, b);
            ++all[{a.x, a.y, a.z, b.x, b.y, b.z}];
        }
    }
    return all;
}
std::map<Segment, int> outline(const Mesh& m) {
    std::map<Segment, int> once;
    for (const auto& [segment, count] : edges(m)) {
        if (count == 1)
            once[segment] = 1;
    }
    return once;
}

std::vector<TerrainPiece> allPieces(const Terrain& t) {
    std::vector<TerrainPiece> pieces;
    for (int row = 0; row < terrainChunkRows(t); ++row) {
        for (TerrainPiece& p : terrainChunkRow(t, row))
            pieces.push_back(std::move(p));
    }
    return pieces;
}

TEST(TerrainMesh, CoarsePiecesAreTheFullGridThinned) {
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.name);
        const Terrain t = f.make();
        int narrow = 0;
        for (const TerrainPiece& p : allPieces(t)) {
            if (p.coarse.positions.empty()) {
                ++narrow;
                continue;
            }
            ASSERT_TRUE(p.coarse.valid());
            // Each coarse vertex is the full piece's vertex at that place, as lit and coloured.
            std::map<std::pair<float, float>, size_t> full;
            for (size_t i = 0; i < p.full.positions.size(); ++i)
                full[{p.full.positions[i].x, p.full.positions[i].z}] = i;
            for (size_t i = 0; i < p.coarse.positions.size(); ++i) {
                const Vec3 at = p.coarse.positions[i];
                const auto it = full.find({at.x, at.z});
                ASSERT_NE(it, full.end()) << at.x << ", " << at.z;
                EXPECT_EQ(at, p.full.positions[it->second]);
                EXPECT_EQ(p.coarse.normals[i], p.full.normals[it->second]);
                EXPECT_EQ(p.coarse.uvs[i], p.full.uvs[it->second]);
                EXPECT_EQ(p.coarse.colors[i], p.full.colors[it->second]);
            }
            // A whole piece is drawn from not much more than a quarter of its triangles.
            if (p.full.indices.size() == size_t(kTerrainChunkCells * kTerrainChunkCells * 6)) {
                EXPECT_LE(p.coarse.indices.size(), p.full.indices.size() * 3 / 10);
            }
        }
        EXPECT_EQ(narrow, f.narrowPieces);
    }
}

// A coarse piece has the very outline of the full one (so it meets a neighbour of either kind
// on the same vertices), every triangle up, and each inner edge between exactly two of them:
// it covers the piece once, without a hole or a fold.
TEST(TerrainMesh, CoarsePiecesMeetEveryNeighbourWithoutACrack) {
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.name);
        const Terrain t = f.make();
        for (const TerrainPiece& p : allPieces(t)) {
            if (p.coarse.positions.empty())
                continue;
            const Vec3 lo = p.full.boundsMin(), hi = p.full.boundsMax();
            SCOPED_TRACE(std::to_string(lo.x) + ", " + std::to_string(lo.z));
            EXPECT_EQ(outline(p.coarse), outline(p.full));
            for (const auto& [segment, count] : edges(p.coarse)) {
                const bool onOutline =
                    (segment[0] == segment[3] && (segment[0] == lo.x || segment[0] == hi.x)) ||
                    (segment[2] == segment[5] && (segment[2] == lo.z || segment[2] == hi.z));
                EXPECT_EQ(count, onOutline ? 1 : 2);
            }
            for (size_t i = 0; i < p.coarse.indices.size(); i += 3) {
                const Vec3 a = p.coarse.positions[p.coarse.indices[i]],
                           b = p.coarse.positions[p.coarse.indices[i + 1]],
                           c = p.coarse.positions[p.coarse.indices[i + 2]];
                EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
            }
        }
    }
}

TEST(TerrainMesh, ABrokenFieldHasNoPieces) {
    Terrain t = field(4, 10.f, 1.f);
    t.heights.pop_back();
    EXPECT_EQ(terrainChunkRows(t), 0);
    EXPECT_TRUE(terrainChunkRow(t, 0).empty());
}

}  // namespace
}  // namespace stripes

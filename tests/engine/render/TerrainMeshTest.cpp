// The drawn ground matches the height field it collides with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
            for (Mesh& piece : terrainChunkRow(t, row)) {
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

TEST(TerrainMesh, ABrokenFieldHasNoPieces) {
    Terrain t = field(4, 10.f, 1.f);
    t.heights.pop_back();
    EXPECT_EQ(terrainChunkRows(t), 0);
    EXPECT_TRUE(terrainChunkRow(t, 0).empty());
}

}  // namespace
}  // namespace stripes

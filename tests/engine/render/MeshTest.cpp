// Meshes as the art code hands them over: checked before they reach the GPU, and the box
// that stands in for missing art faces outward.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace stripes {
namespace {

// The smallest mesh with something to spoil: three vertices, a normal for each and one triangle,
// wound anticlockwise as seen from +Z, where its normals point.
Mesh triangle() {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    m.indices = {0, 1, 2};
    return m;
}

TEST(Mesh, ValidOnlyWhenEveryListFitsAndEveryIndexPointsAtAVertex) {
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
        bool valid;
    };
    // Each spoiler breaks one rule alone. With three vertices the highest index is 2, so 3 is out
    // of range; the extra 0 is in range but makes four indices, which is no whole number of
    // triangles.
    const Case cases[] = {
        {"as made", [](Mesh&) {}, true},
        {"uvs and colours for every vertex",
         [](Mesh& m) {
             m.uvs.assign(3, Vec2(0.f));
             m.colors.assign(3, Vec3(1.f));
         },
         true},
        {"a normal short", [](Mesh& m) { m.normals.pop_back(); }, false},
        {"uvs for some vertices", [](Mesh& m) { m.uvs.assign(2, Vec2(0.f)); }, false},
        {"colours for some vertices", [](Mesh& m) { m.colors.assign(1, Vec3(1.f)); }, false},
        {"an index past the end", [](Mesh& m) { m.indices[2] = 3; }, false},
        {"half a triangle", [](Mesh& m) { m.indices.push_back(0); }, false},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so that one case's damage does not carry into the next.
        Mesh m = triangle();
        c.spoil(m);
        EXPECT_EQ(m.valid(), c.valid) << c.what;
    }
}

TEST(Mesh, TheBoxHasItsSizeAndEveryTriangleFacesOutward) {
    const Mesh box = boxMesh(Vec3(2.f, 4.f, 6.f));
    ASSERT_TRUE(box.valid());
    EXPECT_EQ(box.boundsMin(), Vec3(-1.f, -2.f, -3.f));
    EXPECT_EQ(box.boundsMax(), Vec3(1.f, 2.f, 3.f));
    // Six faces of two triangles, three indices each.
    EXPECT_EQ(box.indices.size(), 36u);
    for (size_t i = 0; i < box.indices.size(); i += 3) {
        const Vec3 a = box.positions[box.indices[i]];
        const Vec3 b = box.positions[box.indices[i + 1]];
        const Vec3 c = box.positions[box.indices[i + 2]];
        // The cross product of two edges points to the side from which the corners run
        // anticlockwise, so this checks the winding against the stored normal.
        const Vec3 front = glm::normalize(glm::cross(b - a, c - a));
        EXPECT_NEAR(glm::dot(front, box.normals[box.indices[i]]), 1.f, 1e-5f);
        // The box is centred on the origin, so a triangle's middle is itself an outward direction.
        EXPECT_GT(glm::dot(front, (a + b + c) / 3.f), 0.f) << "front away from the centre";
    }
}

TEST(Mesh, AnEmptyMeshHasNoSize) {
    // With no vertex to measure, both corners must still be a plain zero.
    EXPECT_EQ(Mesh{}.boundsMin(), Vec3(0.f));
    EXPECT_EQ(Mesh{}.boundsMax(), Vec3(0.f));
    EXPECT_TRUE(Mesh{}.valid());
}

}  // namespace
}  // namespace stripes

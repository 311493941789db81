// The solids models are made of: well-formed, facing outwards, where they were put.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/art/MeshBuilder.h"

namespace stripes::test {
namespace {

using art::MeshBuilder;

// Builds meshes with MeshBuilder and checks their geometry: winding, normals, bounds, colours and
// texture coordinates. A table of named solids feeds one test that checks each in its smooth and
// its faceted form, while the remaining tests build their own shapes for blades, placement,
// fitting, pen settings and roughening. Calls on a builder chain and their order counts: colour
// settings apply to what is added later, roughening and fitting to what is already there.
struct Solid {
    std::string name;
    // A function rather than a finished mesh, so that the test can add the solid to a new builder
    // for each form it checks.
    std::function<void(MeshBuilder&)> add;
};

const std::vector<Solid>& solids() {
    static const std::vector<Solid> all = {
        {"box",
         [](MeshBuilder& b) {
             b.box({1, 2, 3});
         }},
        {"tapered box",
         [](MeshBuilder& b) {
             b.taperedBox({1, 1}, {0.4f, 0.6f}, 2);
         }},
        {"cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 0.3f, 1, 9); }},
        {"cone", [](MeshBuilder& b) { b.cylinder(0.5f, 0.f, 1, 7); }},
        {"ellipsoid",
         [](MeshBuilder& b) {
             b.sphere({1, 0.5f, 2}, 10, 6);
         }},
        {"limb",
         [](MeshBuilder& b) {
             b.limb({0, 1, 0}, {0.5f, -1, 0.2f}, 0.2f, 0.1f, 8);
         }},
        {"turned, stretched ellipsoid",
         [](MeshBuilder& b) {
             // Moved, turned and scaled unevenly at once. Under uneven scale normals do not
             // transform as positions do, so this row would show normals carried along wrongly.
             b.sphere({1, 1, 1}, 8, 5, {{1, 2, 3}, eulerDegrees({30, 40, 50}), {2, 0.5f, 1}});
         }},
        {"roughened ellipsoid",
         [](MeshBuilder& b) {
             // The roughening has to stay small enough that no triangle turns inwards or
             // collapses.
             b.sphere({1, 0.8f, 1}, 9, 6).roughen(0.1f, 3);
         }},
        {"ellipsoid fitted to a flat box",
         [](MeshBuilder& b) {
             // The target is 4 by 0.5 by 2, so each axis is scaled by a different factor after the
             // roughening, and the faces and normals must still point outwards.
             b.sphere({1, 0.8f, 1}, 5, 4).roughen(0.1f, 3).fitTo(boxMesh({4, 0.5f, 2}));
         }},
    };
    return all;
}

// The middle of the solid: every closed solid here is convex enough that its triangles face
// away from it.
Vec3 centreOf(const Mesh& m) {
    // The middle of the bounding box, not the average of the vertices, which repeated vertices
    // along a seam would pull to one side.
    return (m.boundsMin() + m.boundsMax()) * 0.5f;
}

TEST(MeshBuilder, SolidsAreWellFormedAndFaceOutwards) {
    for (const Solid& s : solids()) {
        for (bool faceted : {false, true}) {
            MeshBuilder b;
            s.add(b);
            const auto mesh = faceted ? b.buildFaceted() : b.build();
            // Checked first, and fatally, because the loop below uses the indices to reach into
            // the positions and normals.
            ASSERT_TRUE(mesh->valid()) << s.name;
            ASSERT_FALSE(mesh->indices.empty()) << s.name;
            const Vec3 centre = centreOf(*mesh);
            for (size_t t = 0; t < mesh->indices.size(); t += 3) {
                const Vec3& a = mesh->positions[mesh->indices[t]];
                const Vec3& b2 = mesh->positions[mesh->indices[t + 1]];
                const Vec3& c = mesh->positions[mesh->indices[t + 2]];
                // Points to the side from which the corners run anticlockwise, and its length is
                // twice the triangle's area. A zero length means a flat triangle, for which the
                // direction checks below would mean nothing.
                const Vec3 front = glm::cross(b2 - a, c - a);
                ASSERT_GT(glm::length(front), 0.f) << s.name << ": a flat triangle " << t / 3;
                // Runs from the solid's centre to the triangle's middle. A positive dot product
                // with the front means that the triangle faces outwards.
                const Vec3 out = (a + b2 + c) / 3.f - centre;
                EXPECT_GT(glm::dot(front, out), 0.f) << s.name << ": triangle " << t / 3;
                const Vec3 n = mesh->normals[mesh->indices[t]];
                // Only the same side is asked for, not the same direction, because a smooth normal
                // leans away from its triangle's own.
                EXPECT_GT(glm::dot(front, n), 0.f) << s.name << ": normal of triangle " << t / 3;
                EXPECT_NEAR(glm::length(n), 1.f, 1e-4f) << s.name;
            }
        }
    }
}

// A blade has no inside: each triangle is matched by one facing the other way over the same
// corners, so culled back faces never leave it unseen from below, and each is lit by its own side.
TEST(MeshBuilder, BladesAreTwoSidedAndComeToAPoint) {
    // Each row is a point on the spine and the width there. The widths 0, 1, 0.5, 0 make both ends
    // points, and the spine bends so that the faces do not share one plane.
    const art::BladeRow rows[] = {
        {{0, 0, 0}, 0.f}, {{0, 1, 0.5f}, 1.f}, {{0, 1.5f, 2}, 0.5f}, {{0, 1.6f, 3}, 0.f}};
    MeshBuilder b;
    b.blade(rows, art::at({3, 0, 0}, {0, 90, 0}));
    const auto mesh = b.build();
    ASSERT_TRUE(mesh->valid());
    // Two sides of a quad between two pointed ends.
    ASSERT_EQ(mesh->indices.size(), 2u * 4u * 3u);
    // Here t is the triangle's first position in the index list, not its number, so it goes up in
    // threes.
    auto corner = [&](size_t t, int k) { return mesh->positions[mesh->indices[t + k]]; };
    auto front = [&](size_t t) {
        return glm::cross(corner(t, 1) - corner(t, 0), corner(t, 2) - corner(t, 0));
    };
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        ASSERT_GT(glm::length(front(t)), 1e-6f) << "a flat triangle " << t / 3;
        for (int k = 0; k < 3; ++k) {
            const Vec3 n = mesh->normals[mesh->indices[t + k]];
            // Stricter than for the solids: the normal must match the face's own direction, or one
            // side would be lit as if it were the other.
            EXPECT_NEAR(glm::dot(glm::normalize(front(t)), n), 1.f, 1e-4f) << "triangle " << t / 3;
        }
        const Vec3 middle = (corner(t, 0) + corner(t, 1) + corner(t, 2)) / 3.f;
        int backs = 0;
        for (size_t u = 0; u < mesh->indices.size(); u += 3) {
            const Vec3 other = (corner(u, 0) + corner(u, 1) + corner(u, 2)) / 3.f;
            // Two sides share their corners but run through them in opposite order, so they are
            // matched by their middles and by fronts whose dot product is close to -1.
            if (glm::length(other - middle) < 1e-5f &&
                glm::dot(glm::normalize(front(u)), glm::normalize(front(t))) < -0.999f)
                ++backs;
        }
        // None would mean a side left open, and two a side laid down twice.
        EXPECT_EQ(backs, 1) << "triangle " << t / 3;
    }
    // Widths lie across the place's X axis, here turned onto the world's Z.
    EXPECT_NEAR(mesh->boundsMin().z, -0.5f, 1e-5f);
    // The widest row is 1 across, which gives 0.5 to each side of the spine.
    EXPECT_NEAR(mesh->boundsMax().z, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMax().y, 1.6f, 1e-5f);
    // The spine runs from 0 to 3 along Z, and the quarter turn lays that length along X. Only the
    // extent is compared, so the result doesn't depend on which way it turned.
    EXPECT_NEAR(mesh->boundsMax().x - mesh->boundsMin().x, 3.f, 1e-5f);
    // The texture is laid once over it, across and along.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& uv : mesh->uvs) {
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    EXPECT_EQ(lo, Vec2(0.f));
    EXPECT_EQ(hi, Vec2(1.f));
}

TEST(MeshBuilder, SolidsSitWhereTheyArePut) {
    MeshBuilder box;
    box.box({1, 2, 3}, art::at({5, 0, 0}));
    // A box is centred on its place: 5 less half the width of 1 is 4.5, and the height of 2 runs
    // from -1 to 1.
    EXPECT_EQ(box.build()->boundsMin(), Vec3(4.5f, -1, -1.5f));
    EXPECT_EQ(box.build()->boundsMax(), Vec3(5.5f, 1, 1.5f));

    MeshBuilder cylinder;
    cylinder.cylinder(0.5f, 0.5f, 2, 16, art::at({0, 1, 0}));
    // A cylinder stands on its place instead: with its base at 1 and a height of 2 it reaches 3.
    EXPECT_NEAR(cylinder.build()->boundsMin().y, 1.f, 1e-5f);
    EXPECT_NEAR(cylinder.build()->boundsMax().y, 3.f, 1e-5f);

    // A limb spans its two points whatever their direction.
    MeshBuilder limb;
    // Pointing straight down is the awkward direction, since a turn from upright to upside down
    // has no single axis.
    limb.limb({0, 0, 0}, {0, -2, 0}, 0.1f, 0.1f, 8);
    EXPECT_NEAR(limb.build()->boundsMin().y, -2.f, 1e-5f);
    EXPECT_NEAR(limb.build()->boundsMax().y, 0.f, 1e-5f);
}

TEST(MeshBuilder, FittingFillsTheOtherMeshsBoxExactly) {
    Mesh like = boxMesh({4, 0.5f, 2});
    // Moves the target off the origin, so that fitting must shift the mesh as well as scale it.
    // The ellipsoid's own place at -5 must leave no trace.
    for (Vec3& p : like.positions)
        p += Vec3(1, 2, 3);
    MeshBuilder b;
    b.sphere({1, 0.8f, 1}, 6, 4, art::at({-5, 0, 0})).roughen(0.1f, 3).fitTo(like);
    // Both forms come from the same builder, so building must leave its contents as they were.
    for (const auto& mesh : {b.build(), b.buildFaceted()}) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->boundsMin()[axis], like.boundsMin()[axis], 1e-5f) << axis;
            EXPECT_NEAR(mesh->boundsMax()[axis], like.boundsMax()[axis], 1e-5f) << axis;
        }
    }
}

TEST(MeshBuilder, PenColoursAndMapsTheSolidsAfterIt) {
    MeshBuilder b;
    b.box({1, 1, 1}).color({1, 0, 0}).uvPoint({0.25f, 0.5f}).box({1, 1, 1});
    const auto m = b.build();
    // The two boxes have equally many vertices, so the second, drawn after the pen was set, starts
    // half way.
    const size_t perBox = m->positions.size() / 2;
    EXPECT_EQ(m->colors.front(), Vec3(1.f));
    // The first box keeps a spread of texture coordinates. Only the second has them all drawn to
    // one point.
    EXPECT_NE(m->uvs[0], m->uvs[2]);
    for (size_t i = perBox; i < 2 * perBox; ++i) {
        EXPECT_EQ(m->colors[i], Vec3(1, 0, 0));
        EXPECT_EQ(m->uvs[i], Vec2(0.25f, 0.5f));
    }
}

TEST(MeshBuilder, RougheningKeepsSharedCornersTogether) {
    // The seam of an ellipsoid repeats its vertices; roughened, they must not split apart.
    MeshBuilder b;
    b.sphere({1, 1, 1}, 8, 5).roughen(0.2f, 9);
    const auto m = b.build();
    // Eight segments give nine vertices a ring, the last repeating the first. In ring 2 these are
    // 9 * 2 = 18 and 18 + 8 = 26.
    const Vec3 seamTop = m->positions[9 * 2], seamEnd = m->positions[9 * 2 + 8];
    EXPECT_NEAR(glm::distance(seamTop, seamEnd), 0.f, 1e-5f);
    // And it did move something.
    MeshBuilder plain;
    plain.sphere({1, 1, 1}, 8, 5);
    EXPECT_NE(plain.build()->positions[9 * 2], seamTop);
}

}  // namespace
}  // namespace stripes::test

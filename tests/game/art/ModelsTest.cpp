// The models: every one well formed, of a sensible size and detail, with the parts its
// motion moves and the textures its parts name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "ArtWorld.h"
#include "game/art/ArtNames.h"
#include "tests/support/ModelParts.h"

namespace stripes::test {
namespace {

// Checks the models of the shared ArtWorld library for size, detail, far meshes, part names and
// textures. Nearly all of it goes through forEachPart, which hands a callback each part with the
// matrix that places it in the model, and the callbacks gather boxes, counts or names for the
// tests to compare. The library is only read, so the tests can run in any order. Units are metres,
// with Y up and +Z forward.
struct Extent {
    // Starts inside out, so the first vertex sets both corners. A model without vertices keeps a
    // negative size and fails every lower bound.
    Vec3 min{1e9f}, max{-1e9f};
    Vec3 size() const { return max - min; }
};

// The box round a model standing at rest.
Extent extentOf(const Model& model) {
    Extent e;
    forEachPart(model.parts, Mat4(1.f), [&](const ModelPart& p, const Mat4& m) {
        // Returning leaves only the callback, so the walk goes on to the next part.
        if (!p.mesh)
            return;
        for (const Vec3& v : p.mesh->positions) {
            // The 1 in the fourth place makes the matrix's translation count, which puts the
            // vertex where its part stands in the model.
            const Vec3 w = Vec3(m * Vec4(v, 1.f));
            e.min = glm::min(e.min, w);
            e.max = glm::max(e.max, w);
        }
    });
    return e;
}

size_t trianglesOf(const Model& model) {
    size_t n = 0;
    forEachPart(model.parts, Mat4(1.f), [&](const ModelPart& p, const Mat4&) {
        // Only the full meshes count towards the detail; a part's far mesh is left out.
        if (p.mesh)
            n += p.mesh->indices.size() / 3;
    });
    return n;
}

// A set, so it can be compared whole with the expected names. Parts that share a name count once.
std::set<std::string> partNames(const Model& model) {
    std::set<std::string> names;
    forEachPart(model.parts, Mat4(1.f),
                [&](const ModelPart& p, const Mat4&) { names.insert(p.name); });
    return names;
}

TEST(Models, TheGameHasEveryKindOfThing) {
    const ModelLibrary& lib = ArtWorld::shared().library;
    for (const char* name : {"tiger", "tigress", "deer", "boar", "buffalo", "hunter", "villager",
                             "tree_pine", "tree_broadleaf", "tree_palm", "rock", "boulder", "grass",
                             "home_den", "home_hut", "home_lodge", "bone", "meat"}) {
        // Reports every missing name in one run. Other tests here dereference what find returns
        // for these names without checking it, so a null is best looked for here first.
        EXPECT_NE(lib.find(name), nullptr) << name;
    }
}

TEST(Models, EveryPartIsWellFormedAndTheDetailSuitsAPhone) {
    const ModelLibrary& lib = ArtWorld::shared().library;
    // Goes through all registered names rather than a fixed list, so a new model is held to these
    // limits as soon as it is registered.
    for (const std::string& name : lib.names()) {
        const Model& model = *lib.find(name);
        forEachPart(model.parts, Mat4(1.f), [&](const ModelPart& p, const Mat4&) {
            // Every part must have a mesh. The fatal check leaves the callback before the next
            // line would use a null one.
            ASSERT_TRUE(p.mesh) << name << " part " << p.name;
            EXPECT_TRUE(p.mesh->valid()) << name << " part " << p.name;
        });
        const size_t triangles = trianglesOf(model);
        // The limits are for the whole model, all parts added up, and both ends are allowed.
        EXPECT_GE(triangles, 100u) << name;
        EXPECT_LE(triangles, 5000u) << name;
    }
}

TEST(Models, SizesAreTrueToLife) {
    struct Case {
        const char* model;
        Vec3 least, most;  // width, height, length in metres, of what shows above ground
        // False unless a row says otherwise. The den, the rock and the boulder set it, and must
        // then reach below the ground.
        bool sunk = false;
    };
    const Case cases[] = {
        {"tiger", {0.4f, 0.9f, 2.2f}, {0.7f, 1.3f, 3.2f}},
        {"tigress", {0.35f, 0.8f, 2.0f}, {0.65f, 1.2f, 2.8f}},
        {"deer", {0.3f, 1.5f, 1.2f}, {0.8f, 2.2f, 2.0f}},
        {"boar", {0.4f, 0.6f, 1.0f}, {0.8f, 1.0f, 1.8f}},
        {"buffalo", {0.8f, 1.5f, 2.0f}, {1.4f, 2.2f, 3.2f}},
        {"hunter", {0.4f, 1.7f, 0.2f}, {1.0f, 2.0f, 0.6f}},
        {"villager", {0.4f, 1.6f, 0.2f}, {1.0f, 1.95f, 0.6f}},
        {"tree_pine", {2.f, 4.f, 2.f}, {4.f, 6.f, 4.f}},
        {"tree_broadleaf", {2.f, 4.f, 2.f}, {6.f, 8.f, 6.f}},
        {"tree_palm", {2.f, 4.f, 2.f}, {6.f, 7.f, 6.f}},
        {"home_den", {3.f, 1.5f, 3.f}, {8.f, 3.f, 6.f}, true},
        {"home_hut", {3.f, 3.f, 3.f}, {5.f, 5.f, 5.f}},
        {"home_lodge", {3.5f, 3.f, 3.f}, {6.f, 6.f, 5.f}},
        {"bone", {0.3f, 0.05f, 0.1f}, {0.7f, 0.3f, 0.3f}},
        {"meat", {0.3f, 0.1f, 0.1f}, {0.7f, 0.4f, 0.4f}},
        {"grass", {0.2f, 0.2f, 0.2f}, {1.2f, 0.8f, 1.2f}},
        {"rock", {0.6f, 0.3f, 0.5f}, {2.f, 1.5f, 2.f}, true},
        {"boulder", {2.f, 1.f, 2.f}, {5.f, 3.f, 4.f}, true},
    };
    const ModelLibrary& lib = ArtWorld::shared().library;
    for (const Case& c : cases) {
        Extent e = extentOf(*lib.find(c.model));
        // Taken before the box is cut at ground level, since the standing check below needs the
        // true lowest point.
        const float bottom = e.min.y;
        // Leaves out what is buried: a stone reaching from -0.4 to 1.0 counts as 1.0 high, not
        // 1.4.
        e.min.y = std::max(e.min.y, 0.f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e.size()[axis], c.least[axis]) << c.model << " axis " << axis;
            EXPECT_LE(e.size()[axis], c.most[axis]) << c.model << " axis " << axis;
        }
        // Things stand on the ground rather than float; only stone is sunk into it.
        if (c.sunk) {
            // Must go strictly below the ground, so that no gap shows under its edge.
            EXPECT_LT(bottom, 0.f) << c.model;
        } else {
            // Allows 12 cm either way, so feet or roots may sit slightly above or below the
            // ground.
            EXPECT_NEAR(bottom, 0.f, 0.12f) << c.model;
        }
    }
}

// Scenery seen from afar draws a coarser mesh: fewer triangles standing in the same box, so
// that a stone never sinks or floats, nor a tree shrinks, as the view switches between them.
TEST(Models, FarMeshesStandInTheFullOnesBoxInFewerTriangles) {
    const ModelLibrary& lib = ArtWorld::shared().library;
    // Collects the models that have at least one far mesh. Parts without one are skipped in the
    // loop, so it would pass even if there were none; the list at the end prevents that.
    std::set<std::string> withFar;
    for (const std::string& name : lib.names()) {
        forEachPart(lib.find(name)->parts, Mat4(1.f), [&](const ModelPart& p, const Mat4&) {
            if (!p.farMesh)
                return;
            withFar.insert(name);
            // Reading the full mesh here relies on every part having one, which
            // EveryPartIsWellFormedAndTheDetailSuitsAPhone checks.
            const Mesh &full = *p.mesh, &far = *p.farMesh;
            ASSERT_TRUE(far.valid()) << name << " part " << p.name;
            // An infinite distance would mean that the far mesh is never reached, and zero that
            // the full one is never seen.
            EXPECT_TRUE(std::isfinite(p.farDistance) && p.farDistance > 0.f) << name;
            EXPECT_LT(far.indices.size(), full.indices.size()) << name << " part " << p.name;
            // Textured and coloured as the full mesh is.
            EXPECT_EQ(far.uvs.empty(), full.uvs.empty()) << name << " part " << p.name;
            // Compares only whether colours are present, not their values.
            EXPECT_EQ(far.colors.empty(), full.colors.empty()) << name << " part " << p.name;
            const Vec3 size = full.boundsMax() - full.boundsMin();
            for (int axis = 0; axis < 3; ++axis) {
                // A tenth of the full mesh's size along that axis, for each end: one 2 m tall may
                // differ by 0.2 m at the top and as much at the bottom.
                const float tolerance = 0.1f * size[axis];
                EXPECT_NEAR(far.boundsMin()[axis], full.boundsMin()[axis], tolerance)
                    << name << " part " << p.name << " axis " << axis;
                EXPECT_NEAR(far.boundsMax()[axis], full.boundsMax()[axis], tolerance)
                    << name << " part " << p.name << " axis " << axis;
            }
        });
    }
    // Only these five must have a far mesh. Other models may have one, and are then checked in the
    // same way.
    for (const char* name : {"boulder", "rock", "tree_pine", "tree_broadleaf", "tree_palm"})
        EXPECT_TRUE(withFar.count(name)) << name << " has no far mesh";
}

TEST(Models, CreaturesFaceForwardAndHaveTheirPartsWhereExpected) {
    const ModelLibrary& lib = ArtWorld::shared().library;
    using namespace art::part;
    // The cats have a jaw and a tail tip but no neck, while the other animals have a neck and
    // neither of those.
    const std::set<std::string> feline = {
        body, head, jaw, tail, tailTip, legFrontLeft, legFrontRight, legBackLeft, legBackRight};
    const std::set<std::string> animal = {body,         neck,          head,        tail,
                                          legFrontLeft, legFrontRight, legBackLeft, legBackRight};
    const std::set<std::string> person = {body, head, armLeft, armRight, legLeft, legRight};
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"tiger", feline},   {"tigress", feline}, {"deer", animal},     {"boar", animal},
        {"buffalo", animal}, {"hunter", person},  {"villager", person},
    };
    for (const auto& [name, parts] : cases) {
        const Model& m = *lib.find(name);
        // Compared for equality, so an extra part fails just as a missing one does.
        EXPECT_EQ(partNames(m), parts) << name;
        // The head is ahead of the body (+Z is forward) and right-hand legs are on +X.
        Vec3 headAt{0.f}, bodyAt{0.f}, rightAt{0.f}, leftAt{0.f};
        forEachPart(m.parts, Mat4(1.f), [&](const ModelPart& p, const Mat4& t) {
            // The fourth column of the matrix is its translation, so this is the part's pivot in
            // the model, not the middle of its mesh.
            const Vec3 at = Vec3(t[3]);
            if (p.name == head)
                headAt = at;
            if (p.name == body)
                bodyAt = at;
            // Animals are judged by their front legs and people by their only pair. The part sets
            // above give a model one of the two names, never both.
            if (p.name == legFrontRight || p.name == legRight)
                rightAt = at;
            if (p.name == legFrontLeft || p.name == legLeft)
                leftAt = at;
        });
        // People stand upright, so their head is looked for above the body rather than ahead of
        // it.
        if (m.kind == art::kind::human) {
            EXPECT_GT(headAt.y, bodyAt.y + 0.4f) << name;
        } else {
            EXPECT_GT(headAt.z, bodyAt.z + 0.2f) << name;
        }
        // A leg that was not found stays at 0 and fails too, as both comparisons are strict.
        EXPECT_GT(rightAt.x, 0.f) << name;
        EXPECT_LT(leftAt.x, 0.f) << name;
    }
}

TEST(Models, EveryTextureAPartNamesIsPainted) {
    const ArtWorld& art = ArtWorld::shared();
    for (const std::string& name : art.library.names()) {
        forEachPart(art.library.find(name)->parts, Mat4(1.f), [&](const ModelPart& p, const Mat4&) {
            // A part may go without a texture; only a name that is given has to lead to one.
            if (p.texture.empty())
                return;
            auto t = art.library.texture(p.texture);
            // Fatal within the callback, because the next line reads through the pointer.
            ASSERT_TRUE(t) << name << " part " << p.name << ": " << p.texture;
            EXPECT_TRUE(t->hasPixels()) << p.texture;
        });
    }
}

TEST(Models, TheTigerWearsOneTextureSoTheShopCanSwapItsSkin) {
    // The renderer swaps every textured part's texture for the chosen skin; a part painted with
    // anything else would keep the old colours.
    const Model& tiger = *ArtWorld::shared().library.find("tiger");
    forEachPart(tiger.parts, Mat4(1.f), [&](const ModelPart& p, const Mat4&) {
        // An empty name fails as well, so every part of the tiger must carry this texture, not
        // just those that are textured.
        EXPECT_EQ(p.texture, art::texture::tigerOrange) << p.name;
    });
}

}  // namespace
}  // namespace stripes::test

// Parts drawn coarser far away: each view picks, per instance, the full mesh or the far one
// by its distance from the eye, and counts what it drew.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/CameraView.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldPass.h"

namespace stripes::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr float kFar = 50.f;

// A square facing an eye that looks along +Z, as big as the box's front: two triangles to
// the box's twelve.
Mesh facingSquare() {
    Mesh m;
    m.positions = {Vec3(-1.f, -1.f, -1.f), Vec3(-1.f, 1.f, -1.f), Vec3(1.f, 1.f, -1.f),
                   Vec3(1.f, -1.f, -1.f)};
    m.normals.assign(4, Vec3(0.f, 0.f, -1.f));
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

const long kFullTriangles = 12, kFarTriangles = 2;

class FarMeshes : public RenderWorld {
  protected:
    void ready() {
        textures = std::make_unique<TextureCache>();
        pass = std::make_unique<WorldPass>(*textures, kGlslDialect);
        target = std::make_unique<RenderTarget>();
        target->ensure(kWidth, kHeight);
        const auto box = std::make_shared<const Mesh>(boxMesh(Vec3(2.f)));
        ModelPart part;
        part.mesh = box;
        part.farMesh = std::make_shared<const Mesh>(facingSquare());
        part.farDistance = kFar;
        add("coarse far", part);
        part.farMesh = nullptr;
        add("gone far", part);
        part.farDistance = std::numeric_limits<float>::infinity();
        add("always full", part);
    }
    void TearDown() override {
        target.reset();
        pass.reset();
        textures.reset();
        RenderWorld::TearDown();
    }
    void add(const char* name, const ModelPart& part) {
        Model m;
        m.name = name;
        m.parts.push_back(part);
        library.add(std::move(m));
    }
    void place(const char* model, Vec3 at, Color tint = Color{1.f, 1.f, 1.f, 1.f}) {
        Object& o = world.create(model);
        o.transform().setPosition(at);
        ModelRenderer& r = o.add<ModelRenderer>();
        r.model = model;
        r.tint = tint;
        r.castShadow = false;
        world.awaken(o);
        models.push_back(r.refAs(&r));
    }
    // What one view draws of the world gathered last.
    FrameStats drawFrom(Vec3 eye, Quat rotation = identityRotation(), bool far = true) {
        target->bind();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FrameStats stats;
        pass->draw(CameraView::perspective(eye, rotation, float(kWidth) / float(kHeight)),
                   Lighting{}, 0.f,
                   {.sky = false, .fog = false, .shadows = false, .farMeshes = far}, stats);
        return stats;
    }
    Rgb pixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) const {
        const std::uint8_t* p = &rgba[(size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    ModelLibrary library{world};
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<WorldPass> pass;
    std::unique_ptr<RenderTarget> target;
    std::vector<Ref<ModelRenderer>> models;
};

TEST_F(FarMeshes, EachInstanceDrawsTheMeshItsDistanceFromTheEyeChooses) {
    STRIPES_OPEN_OR_SKIP(kWidth, kHeight, false);
    ready();
    struct Case {
        const char* model;
        float distance;
        long triangles;
    };
    // From the far distance on (the middle of the part's bounds that far from the eye or
    // more), the far mesh; a part with none is left out there.
    const Case cases[] = {
        {"coarse far", 10.f, kFullTriangles},       {"coarse far", kFar - 0.01f, kFullTriangles},
        {"coarse far", kFar, kFarTriangles},        {"coarse far", 300.f, kFarTriangles},
        {"gone far", kFar - 0.01f, kFullTriangles}, {"gone far", kFar, 0},
        {"always full", 300.f, kFullTriangles},
    };
    for (const Case& c : cases) {
        models.clear();
        place(c.model, Vec3(0.f, 0.f, c.distance));
        pass->gather(world, models);
        const FrameStats stats = drawFrom(Vec3(0.f));
        EXPECT_EQ(stats.triangles, c.triangles) << c.model << " at " << c.distance;
        EXPECT_EQ(stats.drawCalls, c.triangles ? 1 : 0) << c.model << " at " << c.distance;
    }
}

// Near and far instances of one part drawn in one view: each run draws its own instances
// where they stand, in their own tints.
TEST_F(FarMeshes, NearAndFarRunsOfOnePartEachDrawTheirOwnInstances) {
    STRIPES_OPEN_OR_SKIP(kWidth, kHeight, false);
    ready();
    place("coarse far", Vec3(-3.f, 0.f, 10.f), Color{1.f, 0.f, 0.f, 1.f});
    place("coarse far", Vec3(12.f, 0.f, 60.f), Color{0.f, 0.f, 1.f, 1.f});
    pass->gather(world, models);
    const FrameStats stats = drawFrom(Vec3(0.f));
    EXPECT_EQ(stats.triangles, kFullTriangles + kFarTriangles);
    EXPECT_EQ(stats.drawCalls, 2);

    const std::vector<std::uint8_t> shot = target->read();
    auto onScreen = [](Vec3 p) {
        const CameraView v =
            CameraView::perspective(Vec3(0.f), identityRotation(), float(kWidth) / float(kHeight));
        const Vec4 clip = v.viewProj * Vec4(p, 1.f);
        const Vec2 at = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(kWidth, kHeight);
        return std::pair(int(at.x), int(at.y));
    };
    const auto [nx, ny] = onScreen(Vec3(-3.f, 0.f, 9.f));
    const Rgb nearPixel = pixelAt(shot, nx, ny);
    EXPECT_GT(nearPixel.r, nearPixel.b + 20) << "the near box is red";
    const auto [fx, fy] = onScreen(Vec3(12.f, 0.f, 59.f));
    const Rgb farPixel = pixelAt(shot, fx, fy);
    EXPECT_GT(farPixel.b, farPixel.r + 20) << "the far square is blue";
}

// The minimap and the main camera draw one gathering: each picks by its own eye.
TEST_F(FarMeshes, TwoViewsOfOneGatheringChooseEachForItself) {
    STRIPES_OPEN_OR_SKIP(kWidth, kHeight, false);
    ready();
    place("coarse far", Vec3(0.f, 0.f, 40.f));
    pass->gather(world, models);
    const Vec3 close(0.f), away(0.f, 0.f, -30.f);
    EXPECT_EQ(drawFrom(close).triangles, kFullTriangles);
    EXPECT_EQ(drawFrom(away).triangles, kFarTriangles);
    EXPECT_EQ(drawFrom(close).triangles, kFullTriangles);
    // Turned away, the far run draws nothing either.
    const Quat back = glm::angleAxis(glm::radians(180.f), Vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(drawFrom(away, back).triangles, 0);
}

// A flat ground of one whole piece and three narrow ones past it (33 cells of 2 m a side).
std::shared_ptr<const Terrain> flatGround() {
    Terrain t;
    t.resolution = 34;
    t.size = Vec2(66.f);
    t.height = 1.f;
    t.heights.assign(34 * 34, 0.f);
    return Terrain::make(t, "flat ground");
}

long triangles(const Mesh& m) {
    return long(m.indices.size() / 3);
}

TEST_F(FarMeshes, GroundPiecesAfarDrawCoarseAndNarrowOnesStayWhole) {
    STRIPES_OPEN_OR_SKIP(kWidth, kHeight, false);
    ready();
    const std::shared_ptr<const Terrain> terrain = flatGround();
    long full = 0, far = 0;
    for (int row = 0; row < terrainChunkRows(*terrain); ++row) {
        for (const TerrainPiece& p : terrainChunkRow(*terrain, row)) {
            full += triangles(p.full);
            far += triangles(p.coarse.indices.empty() ? p.full : p.coarse);
        }
    }
    ASSERT_LT(far, full);
    Object& ground = world.create("Ground");
    ground.add<TerrainCollider>().terrain = terrain;
    world.awaken(ground);
    struct Case {
        float ahead;
        long triangles;
    };
    // The whole piece's middle `ahead` in front of the eye, 2 m below it.
    for (const Case c : {Case{20.f, full}, Case{kTerrainCoarseFrom + 1.f, far}, Case{150.f, far}}) {
        ground.transform().setPosition(Vec3(-32.f, -2.f, c.ahead - 32.f));
        pass->gather(world, models);
        EXPECT_EQ(drawFrom(Vec3(0.f)).triangles, c.triangles) << c.ahead;
        // A view that draws everything whole (the minimap's) draws every piece whole.
        EXPECT_EQ(drawFrom(Vec3(0.f), identityRotation(), false).triangles, full) << c.ahead;
    }
}

}  // namespace
}  // namespace stripes::test

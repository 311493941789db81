// The 3D world on screen: models lit from the sun with their fronts shown, the shop's
// material switch, a box for a model with no art yet, the ground, the sky, water, shadows and
// the minimap, and the frame that changes scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "RenderWorld.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/ClipTable.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/CameraView.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/WaterSurface.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Material.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

std::shared_ptr<Texture> solid(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 4; ++i)
        px.insert(px.end(), {r, g, b, 255});
    return std::make_shared<Texture>(name, 2, 2, px);
}

Model crate(const char* name, const char* texture = "") {
    ModelPart part;
    part.name = "body";
    part.mesh = std::make_shared<const Mesh>(boxMesh(Vec3(2.f)));
    part.texture = texture;
    Model m;
    m.name = name;
    m.parts.push_back(part);
    return m;
}

class SceneDrawing : public RenderWorld {
  protected:
    ModelRenderer& model(const char* name, Vec3 at) {
        Object& o = world.create(name);
        o.transform().setPosition(at);
        ModelRenderer& r = o.add<ModelRenderer>();
        r.model = name;
        world.awaken(o);
        return r;
    }
    // Where a point of the world shows on screen, as the main camera sees it.
    Vec2 onScreen(const Object& cam, Vec3 point) const {
        const CameraView v =
            CameraView::perspective(cam.transform().position(), cam.transform().rotation(),
                                    float(shot.width) / float(shot.height));
        const Vec4 clip = v.viewProj * Vec4(point, 1.f);
        const Vec2 ndc = Vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * Vec2(float(shot.width), float(shot.height));
    }
    // A field 400 m square of 17 by 17 heights, every one `height` (of its 1 m range).
    static Terrain field(float height) {
        Terrain t;
        t.resolution = 17;
        t.size = Vec2(400.f);
        t.height = 1.f;
        t.heights.assign(17 * 17, height);
        return t;
    }
    // The field laid out centred on the origin, at `y`.
    Object& ground(float y, const Terrain& t = field(0.f)) {
        Object& o = world.create("Terrain");
        o.transform().setPosition(Vec3(-200.f, y, -200.f));
        o.add<TerrainCollider>().terrain = Terrain::make(t, "test ground");
        world.awaken(o);
        return o;
    }
    // Water half a metre above `at`, `extent` metres across.
    WaterSurface& water(const char* name, Vec3 at, Vec2 extent) {
        Object& o = world.create(name);
        o.transform().setPosition(at);
        WaterSurface& surface = o.add<WaterSurface>();
        surface.extent = extent;
        surface.level = 0.5f;
        world.awaken(o);
        return surface;
    }
    void sunFromBehindTheCamera() {
        Lighting& l = renderer->lighting();
        l.sunDirection = Vec3(0.f, 0.f, 1.f);
        l.ambientColor = l.groundAmbientColor = Vec3(0.1f);
    }

    ModelLibrary library{world};
};

// A ground read ahead of its scene is readied a row of pieces at a time while other frames
// show; it must draw the same picture as a ground made whole when it first shows.
TEST_F(SceneDrawing, AGroundReadiedAheadDrawsAsOneMadeWhenItFirstShows) {
    STRIPES_OPEN_OR_SKIP();
    // Hills of 70 cells a side: three rows of pieces, the last one narrow.
    const int n = 71;
    const ScratchDir scratch("hills");
    const auto file = scratch / "hills.json";
    {
        std::ofstream out(file);
        out << "{\"resolution\": " << n << ", \"size\": [140, 140], \"height\": 8, \"heights\": [";
        for (int i = 0; i < n * n; ++i) {
            const float h =
                0.5f + 0.5f * std::sin(float(i % n) * 0.3f) * std::cos(float(i / n) * 0.2f);
            out << (i ? "," : "") << h;
        }
        out << "]}";
    }
    const std::shared_ptr<const Terrain> held = Terrain::load(file);  // as a read-ahead holds it
    std::filesystem::remove(file);
    ASSERT_GT(terrainChunkRows(*held), 2);
    // Straight down on the whole ground.
    camera(Vec3(70.f, 150.f, 70.f), glm::angleAxis(glm::radians(90.f), Vec3(1.f, 0.f, 0.f)));
    for (int i = 0; i < 20; ++i)
        frame();  // nothing in view yet: the frames ready the ground

    auto show = [&](std::shared_ptr<const Terrain> terrain) {
        Object& o = world.create("Ground");
        o.add<TerrainCollider>().terrain = std::move(terrain);
        world.awaken(o);
        frame();
        world.destroy(o);
        return shot.rgba;
    };
    const std::vector<std::uint8_t> readied = show(held);
    // Every piece is there: ground, not sky, all over the field.
    for (int y = 360 - 250; y <= 360 + 250; y += 50) {
        for (int x = 640 - 250; x <= 640 + 250; x += 50) {
            const Rgb p = pixel(x, y);
            EXPECT_GT(p.g, p.b) << x << ", " << y;
        }
    }
    EXPECT_TRUE(readied == show(Terrain::make(*held, "the same hills")));
}

TEST_F(SceneDrawing, AModelShowsItsSunlitFrontNotItsInside) {
    STRIPES_OPEN_OR_SKIP();
    sunFromBehindTheCamera();
    library.add(crate("crate"));
    model("crate", Vec3(0.f));
    camera(Vec3(0.f, 0.f, -6.f));
    frame();
    // Lit face on: full sun plus a little ambient. Seen from inside, the far face would
    // face away from the sun and show the ambient light alone.
    EXPECT_GT(brightness(pixel(640, 360)), 720);
}

TEST_F(SceneDrawing, AModelStandsAsItsKindsHookPosesTheClipItsPlayerShows) {
    STRIPES_OPEN_OR_SKIP();
    sunFromBehindTheCamera();
    Model m = crate("deer");
    m.kind = "quadruped";
    library.add(m);
    // "walk" carries the body 3 m to the right; every other clip leaves it at rest.
    library.setPoser("quadruped", [](const Model&, const std::string& clip, float) {
        Pose p;
        if (clip == "walk")
            p.set("body", PartPose{.offset = Vec3(3.f, 0.f, 0.f)});
        return p;
    });
    ModelRenderer& deer = model("deer", Vec3(0.f));
    AnimationPlayer& player = deer.object().add<AnimationPlayer>();
    player.setTable(std::make_shared<const ClipTable>(
        "deer", std::vector<Clip>{{"idle", 1.0, true, {}, {}}, {"walk", 1.0, true, {}, {}}}));
    Object& cam = camera(Vec3(0.f, 0.f, -8.f));
    player.play("idle");
    frame();
    const Vec2 rest = onScreen(cam, Vec3(0.f));
    const Vec2 walked = onScreen(cam, Vec3(3.f, 0.f, 0.f));
    EXPECT_GT(brightness(pixel(rest)), 720);
    EXPECT_LT(brightness(pixel(walked)), 720);

    player.play("walk");
    frame();
    EXPECT_LT(brightness(pixel(rest)), 720);
    EXPECT_GT(brightness(pixel(walked)), 720);
}

TEST_F(SceneDrawing, ALookOnAChildIsPosedByTheBodyAboveIt) {
    STRIPES_OPEN_OR_SKIP();
    sunFromBehindTheCamera();
    Model m = crate("tiger");
    m.kind = "feline";
    library.add(m);
    library.setPoser("feline", [](const Model&, const std::string& clip, float) {
        Pose p;
        if (clip == "walk")
            p.set("body", PartPose{.offset = Vec3(3.f, 0.f, 0.f)});
        return p;
    });
    Object& body = world.create("Tiger");
    AnimationPlayer& player = body.add<AnimationPlayer>();
    player.setTable(std::make_shared<const ClipTable>(
        "tiger", std::vector<Clip>{{"idle", 1.0, true, {}, {}}, {"walk", 1.0, true, {}, {}}}));
    Object& skin = world.create("Skin", &body);
    skin.add<ModelRenderer>().model = "tiger";
    world.awaken(body);
    Object& cam = camera(Vec3(0.f, 0.f, -8.f));
    player.play("walk");
    frame();
    EXPECT_LT(brightness(pixel(onScreen(cam, Vec3(0.f)))), 720);
    EXPECT_GT(brightness(pixel(onScreen(cam, Vec3(3.f, 0.f, 0.f)))), 720);
}

TEST_F(SceneDrawing, AModelWithNoArtYetIsABoxInTheColourOfItsName) {
    STRIPES_OPEN_OR_SKIP();
    sunFromBehindTheCamera();
    model("Wolf", Vec3(0.f, -0.5f, 0.f));
    camera(Vec3(0.f, 0.f, -4.f));
    frame();
    const Rgb sky = pixel(640, 700);
    const Rgb box = pixel(640, 360);
    EXPECT_FALSE(near(box, sky, 30));
    EXPECT_EQ(renderer->stats().models, 1);
}

TEST_F(SceneDrawing, TheShopsMaterialSwitchRepaintsTheTigerAtOnce) {
    STRIPES_OPEN_OR_SKIP();
    sunFromBehindTheCamera();
    library.add(crate("tiger", "TigerBody1"));
    auto body = std::make_shared<Material>("dogbody", solid("TigerBody1", 230, 120, 20));
    ModelRenderer& tiger = model("tiger", Vec3(0.f));
    tiger.material = body;
    camera(Vec3(0.f, 0.f, -6.f));
    frame();
    const Rgb orange = pixel(640, 360);
    EXPECT_GT(orange.r, orange.b + 100);

    body->setMainTexture(solid("TigerBody4", 30, 30, 200));
    frame();
    const Rgb dark = pixel(640, 360);
    EXPECT_GT(dark.b, dark.r + 100);
}

TEST_F(SceneDrawing, SkyAboveGroundBelow) {
    STRIPES_OPEN_OR_SKIP();
    ground(0.f);
    camera(Vec3(0.f, 3.f, 0.f));
    frame();
    const Rgb up = pixel(640, 700);
    const Rgb down = pixel(640, 20);
    EXPECT_GT(up.b, up.r) << "blue sky";
    EXPECT_GT(down.g, down.b) << "green grass";
    EXPECT_GT(down.g, down.r);
}

TEST_F(SceneDrawing, AWaterSurfaceShowsWaterWithinItsExtent) {
    STRIPES_OPEN_OR_SKIP();
    ground(-2.f);
    WaterSurface& surface = water("Lake", Vec3(0.f, -1.f, 10.f), Vec2(30.f, 10.f));
    Object& cam = camera(Vec3(0.f, 3.f, 0.f), eulerDegrees(Vec3(30.f, 0.f, 0.f)));
    frame();
    const Vec2 inside = onScreen(cam, Vec3(0.f, -0.5f, 10.f));
    const Vec2 beyond = onScreen(cam, Vec3(0.f, -0.5f, 18.f));
    const Rgb water = pixel(inside), past = pixel(beyond);
    surface.setEnabled(false);
    frame();
    const Rgb grass = pixel(inside);
    EXPECT_GT(water.b - water.g, grass.b - grass.g + 30);
    EXPECT_LT(past.b - past.g, water.b - water.g - 30) << "the surface ends at its extent";
}

TEST_F(SceneDrawing, AModelCastsASoftShadowOnTheGroundBesideIt) {
    STRIPES_OPEN_OR_SKIP();
    ground(0.f);
    Model m = crate("rock");
    m.shadowRadius = 3.f;
    library.add(m);
    ModelRenderer& rock = model("rock", Vec3(0.f, 1.f, 8.f));
    Object& cam = camera(Vec3(0.f, 6.f, 0.f), eulerDegrees(Vec3(35.f, 0.f, 0.f)));
    frame();
    const Vec2 beside = onScreen(cam, Vec3(-1.8f, 0.f, 8.f));
    const int shaded = brightness(pixel(beside));
    rock.castShadow = false;
    frame();
    EXPECT_LT(shaded, brightness(pixel(beside)) - 40);
}

TEST_F(SceneDrawing, TheMinimapShowsTheGroundFromAboveWithItsMarkers) {
    STRIPES_OPEN_OR_SKIP();
    GameplaySystem gameplay(world);
    ground(0.f);
    water("Lake", Vec3(0.f, 0.f, 20.f), Vec2(10.f, 10.f));
    Object& ui = canvas();
    image(rect(ui, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1920, 1080}), Color{0.f, 0.f, 0.f, 1.f});
    Object& mapObject = rect(ui, "MiniMap", {0.5f, 0.5f}, {0, 0}, {600, 600});
    mapObject.add<Minimap>().range = 50.f;
    world.awaken(ui);
    Object& deer = world.create("Deer");
    deer.transform().setPosition(Vec3(25.f, 0.f, 0.f));
    MinimapMarker& marker = deer.add<MinimapMarker>();
    marker.color = Vec3(1.f, 0.f, 0.f);
    marker.size = 60.f;
    world.awaken(deer);
    // The picture is cleared in the frame after the ground appears, then drawn a quarter a
    // frame, so no frame carries much of it; each quarter is seen on its own.
    for (int i = 0; i < 6; ++i)
        frame();

    const auto& drawn = renderer->drawnUi();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].kind, DrawnUi::Kind::Minimap);
    const ScreenRect map = drawn[1].rect;
    const float radius = map.size().x * 0.5f;
    // East to the right: the deer's marker halfway from the centre to the rim.
    EXPECT_TRUE(near(pixel(map.centre() + Vec2(radius * 0.5f, 0.f)), {255, 0, 0}, 30));
    // North up: the lake 20 m north of the centre, grass to the south.
    const Rgb north = pixel(map.centre() + Vec2(0.f, radius * 0.4f));
    const Rgb south = pixel(map.centre() - Vec2(0.f, radius * 0.4f));
    EXPECT_GT(north.b, north.g) << "water";
    EXPECT_GT(south.g, south.b) << "grass";
    // Outside the disc is not the map.
    EXPECT_TRUE(near(pixel(map.min + 4.f), {0, 0, 0}));

    // The ground does not change, so the next frames show the same picture.
    frame();
    EXPECT_TRUE(near(pixel(map.centre() + Vec2(0.f, radius * 0.4f)), north, 2));
}

// The minimap draws the ground once, from far above: every piece whole, so a dip that only
// the full grid holds (the tail of a river) still shows its water there.
TEST_F(SceneDrawing, TheMinimapShowsWaterInADipOnlyTheFullGroundHolds) {
    STRIPES_OPEN_OR_SKIP();
    GameplaySystem gameplay(world);
    Terrain t = field(1.f);
    t.heights[8 * 17 + 9] = 0.f;  // 25 m east of the middle, on a vertex that thinning skips
    ground(0.f, t);
    water("Pond", Vec3(25.f, 0.f, 0.f), Vec2(30.f, 30.f));
    Object& ui = canvas();
    Object& mapObject = rect(ui, "MiniMap", {0.5f, 0.5f}, {0, 0}, {600, 600});
    mapObject.add<Minimap>().range = 50.f;
    world.awaken(ui);
    for (int i = 0; i < 6; ++i)
        frame();

    const ScreenRect map = renderer->drawnUi().back().rect;
    const float radius = map.size().x * 0.5f;
    const Rgb dip = pixel(map.centre() + Vec2(radius * 0.5f, 0.f));
    const Rgb west = pixel(map.centre() - Vec2(radius * 0.5f, 0.f));
    EXPECT_GT(dip.b, dip.g) << "water";
    EXPECT_GT(west.g, west.b) << "grass";
}

// The frame that ends by loading the next scene draws nothing, so the load has the frame to
// itself: the last picture of the scene it leaves stays, and the next frame shows the new one.
TEST_F(SceneDrawing, TheFrameThatChangesScenesKeepsThePictureOfTheSceneItLeaves) {
    STRIPES_OPEN_OR_SKIP();
    const ScratchDir root("scene-change");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Next.json") << R"({"objects": []})";
    SceneManager scenes(world, root, BuildOrder({"Next"}));
    Object& ui = canvas();
    Image& face =
        image(rect(ui, "Face", Vec2(0.5f), Vec2(0.f), Vec2(4000.f)), Color{1.f, 0.f, 0.f, 1.f});
    frame();
    ASSERT_TRUE(near(pixel(640, 360), {255, 0, 0}));

    face.color = Color{0.f, 0.f, 1.f, 1.f};
    scenes.loadScene("Next");
    frame();
    EXPECT_TRUE(near(pixel(640, 360), {255, 0, 0})) << "the frame that loads drew";

    frame();  // the face went with the scene it was made in
    EXPECT_EQ(scenes.activeScene().name, "Next");
    const Rgb now = pixel(640, 360);
    EXPECT_FALSE(near(now, {255, 0, 0}, 60));
    EXPECT_FALSE(near(now, {0, 0, 255}, 60));
}

}  // namespace
}  // namespace stripes::test

// Terrain: height fields from assets/terrain/<name>.json, rays and bodies on them, and clear
// errors for files that cannot be used.
#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

namespace fs = std::filesystem;

// Small height files are written into a scratch folder, loaded through Terrain::named, and checked
// by rays, by a falling body and by the text of the errors. The constructor gives the world an
// Assets over that folder, so a bare name finds its file under terrain/. A test therefore writes a
// file first and names the terrain afterwards. Loaded terrains are shared pointers, held by
// colliders or by the test itself, and the sharing test depends on who still holds one.
class TerrainTest : public PhysicsTest {
  protected:
    TerrainTest() {
        fs::create_directories(root / "terrain");
        world.provide<Assets>(assets);
    }
    // The world belongs to the base class and outlives assets, so the withdrawal has to happen
    // here, while both still exist.
    ~TerrainTest() override { world.withdraw<Assets>(assets); }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary: it closes at the end of the statement, so the text is in the
        // file before the next load. An older file of that name is replaced.
        std::ofstream(root / "terrain" / (name + ".json")) << text;
    }
    // A 3 x 3 grid over 20 x 20 units rising to 4: a ridge along z = 10 at x = 10.
    void writeHill() {
        // The samples lie 20 / (3 - 1) = 10 units apart and are fractions of the height: the
        // middle 1 stands at 4, a 0.25 at 1. The grid reads the same by rows or by columns.
        write("hill",
              R"({"resolution": 3, "size": [20, 20], "height": 4,
                  "heights": [0, 0.25, 0, 0.25, 1, 0.5, 0, 0.5, 0]})");
    }
    // The name picks the terrain file; the object itself is called "Ground" whatever is loaded.
    Object& ground(const std::string& name, Vec3 at) {
        Object& o = make("Ground", at);
        auto t = std::make_unique<TerrainCollider>();
        t->terrain = Terrain::named(world, name);
        attach(o, std::move(t));
        world.awaken(o);
        return o;
    }
    // Gives the error's text, or "no error" when the file loads, which then fails the caller's
    // search for the file name. Exceptions of other types pass through and fail the test.
    std::string failure(const std::string& name) {
        try {
            Terrain::named(world, name);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "no error";
    }

    // Must stay declared before assets, which is built from it.
    const ScratchDir root{"terrain"};
    Assets assets{root};
};

TEST_F(TerrainTest, RaysMeetTheSurfaceWhereTheGridSaysItIs) {
    writeHill();
    Object& g = ground("hill", Vec3(100.f, 1.f, 50.f));
    const Terrain& t = *g.get<TerrainCollider>()->terrain;
    EXPECT_FLOAT_EQ(t.heightAt(10.f, 10.f), 4.f);
    EXPECT_FLOAT_EQ(t.heightAt(0.f, 10.f), 1.f);
    for (Vec2 p :
         {Vec2(10.f, 10.f), Vec2(2.f, 3.f), Vec2(15.f, 12.f), Vec2(7.5f, 18.f), Vec2(19.f, 1.f)}) {
        // The object's position is the grid's corner, not its middle, and p.y runs along z. For p
        // = (10, 10) the ray falls at x = 110, z = 60 and should meet the ground at 1 + 4 = 5.
        auto hit = physics.raycast(Vec3(100.f + p.x, 20.f, 50.f + p.y), Vec3(0.f, -1.f, 0.f), 50.f);
        ASSERT_TRUE(hit) << p.x << ", " << p.y;
        EXPECT_EQ(hit->object, &g);
        EXPECT_NEAR(hit->point.y, 1.f + t.heightAt(p.x, p.y), 1e-3f) << p.x << ", " << p.y;
    }
    // Outside the grid there is no ground.
    EXPECT_FALSE(physics.raycast(Vec3(99.f, 20.f, 55.f), Vec3(0.f, -1.f, 0.f), 50.f));
}

TEST_F(TerrainTest, ABodyFallsOntoTheTerrainAndRests) {
    write("plateau",
          R"({"resolution": 2, "size": [10, 10], "height": 2, "heights": [1, 1, 1, 1]})");
    ground("plateau", Vec3(0.f));
    // The ground is level at 1 * 2 = 2, so the unit box comes to rest with its centre at 2.5. The
    // 150 steps are 3 seconds, enough to fall 3.5 units and settle.
    Object& crate = bodyBox("Crate", Vec3(5.f, 6.f, 5.f), false);
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.05f);
}

TEST_F(TerrainTest, ScaleStretchesTheTerrain) {
    writeHill();
    Object& g = make("Ground", Vec3(0.f));
    g.transform().setLocalScale(Vec3(2.f, 0.5f, 2.f));
    auto t = std::make_unique<TerrainCollider>();
    t->terrain = Terrain::named(world, "hill");
    attach(g, std::move(t));
    world.awaken(g);
    // The peak at (10, 4, 10) in the grid moves to (20, 2, 20) under the scale.
    auto top = physics.raycast(Vec3(20.f, 20.f, 20.f), Vec3(0.f, -1.f, 0.f), 50.f);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 2.f, 1e-3f);
}

// A level reloading reads its ground again while the old scene still holds it: the same
// terrain comes back, unless the file changed; once nobody holds it, it is read anew.
TEST_F(TerrainTest, ATerrainInUseIsSharedUntilItsFileChanges) {
    writeHill();
    auto first = Terrain::named(world, "hill");
    // Comparing shared pointers compares addresses: this asks for the very same terrain, not an
    // equal one.
    EXPECT_EQ(Terrain::named(world, "hill"), first);

    write("hill", R"({"resolution": 2, "size": [20, 20], "height": 4, "heights": [0, 1, 1, 0]})");
    auto edited = Terrain::named(world, "hill");
    // The first terrain is still held here, so the new one cannot have been given its address by
    // chance.
    EXPECT_NE(edited, first);
    EXPECT_EQ(edited->resolution, 2);

    // Watches the terrain without holding it, so once edited is reset only a reference kept
    // elsewhere could keep it alive.
    std::weak_ptr<const Terrain> gone = edited;
    first.reset();
    edited.reset();
    EXPECT_TRUE(gone.expired()) << "the cache does not keep a terrain alive";
    EXPECT_EQ(Terrain::named(world, "hill")->resolution, 2);
}

// The name serves as both file name and test name, so it may hold only letters, digits and
// underscores. The problem is a part of the expected message, not the whole.
struct BadTerrain {
    std::string name;
    std::string text;  // empty: no file at all
    std::string problem;
};

class BadTerrainTest : public TerrainTest, public ::testing::WithParamInterface<BadTerrain> {};

TEST_P(BadTerrainTest, IsASceneErrorNamingTheFile) {
    const BadTerrain& c = GetParam();
    if (!c.text.empty())
        write(c.name, c.text);
    const std::string message = failure(c.name);
    EXPECT_THAT(message, ::testing::HasSubstr("terrain/" + c.name + ".json"));
    EXPECT_THAT(message, ::testing::HasSubstr(c.problem));
}

// The cases with valid JSON each break one rule and keep the others. "tiny", for example, has the
// single height that 1 x 1 asks for, so its resolution is refused and not its count.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTerrainTest,
    ::testing::Values(
        BadTerrain{"missing", "", "cannot be read"},
        BadTerrain{"broken", "{\"resolution\": 2,", "not valid JSON"},
        BadTerrain{"short",
                   R"({"resolution": 2, "size": [1, 1], "height": 1, "heights": [0, 0, 0]})",
                   "holds 3 numbers, not 4"},
        BadTerrain{"tiny", R"({"resolution": 1, "size": [1, 1], "height": 1, "heights": [0]})",
                   "at least 2"},
        BadTerrain{"flat",
                   R"({"resolution": 2, "size": [0, 1], "height": 1, "heights": [0, 0, 0, 0]})",
                   "\"size\" must be positive"},
        BadTerrain{"tall",
                   R"({"resolution": 2, "size": [1, 1], "height": 1, "heights": [0, 2, 0, 0]})",
                   "between 0 and 1"},
        BadTerrain{
            "words",
            R"({"resolution": 2, "size": [1, 1], "height": "high", "heights": [0, 0, 0, 0]})",
            "\"height\" must be a number"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TerrainTest, WithoutAssetsTheNameIsAPath) {
    writeHill();
    world.withdraw<Assets>(assets);
    // The whole path is passed, folder and extension included, since there are no assets to
    // complete a bare name.
    auto t = Terrain::named(world, (root / "terrain" / "hill.json").string());
    EXPECT_EQ(t->resolution, 3);
    // Provided again so that the fixture's destructor has something to withdraw.
    world.provide<Assets>(assets);
}

TEST_F(TerrainTest, SceneDataNamesTheTerrainAndFailsOnABadOne) {
    writeHill();
    registerPhysicsTypes();
    const TypeInfo* type = TypeRegistry::global().find("TerrainCollider");
    ASSERT_NE(type, nullptr);
    // This collider never joins an object: the terrain is loaded while the field is read, so a bad
    // name fails there and not at awakening.
    TerrainCollider collider;
    LoadContext ctx(world, "level1.json");
    ctx.at("World/Ground", "terrain");
    type->fields.at("terrain").read(collider, Json("hill"), ctx);
    ASSERT_TRUE(collider.terrain);
    EXPECT_EQ(collider.terrain->resolution, 3);
    try {
        type->fields.at("terrain").read(collider, Json("nowhere"), ctx);
        FAIL() << "loaded a terrain that does not exist";
    } catch (const SceneError& e) {
        // The message has to lead from the scene file through the object and the field to the
        // terrain file that is absent.
        const std::string message = e.what();
        EXPECT_THAT(message, ::testing::HasSubstr("level1.json"));
        EXPECT_THAT(message, ::testing::HasSubstr("\"World/Ground\""));
        EXPECT_THAT(message, ::testing::HasSubstr("\"terrain\""));
        EXPECT_THAT(message, ::testing::HasSubstr("terrain/nowhere.json"));
    }
}

}  // namespace
}  // namespace stripes::test

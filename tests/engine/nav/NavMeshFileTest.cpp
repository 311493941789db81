/*
 * Checks how navigation meshes are baked, saved, loaded and matched to their scenes. A mesh baked
 * in code is stamped with a scene text and saved; tests then load it back, spoil its bytes, or
 * edit the scene beside it, and expect either an equal mesh or an error naming the file. Damaged
 * files are caught by the header and payload hash, while crafted ones get a matching hash so that
 * the checks on the tile itself are reached. The later tests go through
 * NavigationSystem::useSceneMesh, which pairs scenes/NAME.json with nav/NAME.navmesh, and the last
 * ones feed NavMesh::bake geometry it must refuse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "tests/engine/nav/NavWorld.h"
#include "tests/support/LoadError.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Serves as the text a mesh is matched against. The geometry does not come from it but from
// bakedField().
const std::string kScene = R"({"objects": [{"name": "Ground"}]})";

// The box spans x 19 to 21 and z 12 to 28, so a path along z = 20 has to go round it. The scene
// must be set before saving, or loadForScene would have nothing to match.
NavMesh bakedField() {
    NavGeometry g = flatGround(40.f, 40.f);
    g.obstacles.push_back(box(Vec3(20, 1, 20), Vec3(2, 2, 16)));
    NavMesh mesh = NavMesh::bake(g);
    mesh.setScene(kScene);
    return mesh;
}

// ---- save and load ------------------------------------------------------------------------

class NavMeshFile : public NavWorld {
  protected:
    // Needs a mesh in `nav`. The result depends on the polygons round the box, which makes it a
    // sensitive measure of whether two meshes are the same.
    float pathAroundTheWall() {
        NavAgent& agent = agentAt(Vec3(5, 0, 20));
        EXPECT_TRUE(agent.setDestination(Vec3(35, 0, 20)));
        return agent.remainingDistance();
    }
    ScratchDir dir{"nav"};
};

TEST_F(NavMeshFile, LoadGivesBackTheSameMeshAndScene) {
    NavMesh baked = bakedField();
    baked.save(dir / "Field.navmesh");
    // Taken now because the mesh is moved into `nav` on the next line.
    const int polygons = baked.polygonCount();
    nav.setMesh(std::move(baked));
    const float bakedPath = pathAroundTheWall();

    NavMesh loaded = NavMesh::load(dir / "Field.navmesh");
    EXPECT_EQ(loaded.polygonCount(), polygons);
    EXPECT_TRUE(loaded.matchesScene(kScene));
    // One added space is enough: the text is compared as it stands, not by its meaning as JSON.
    EXPECT_FALSE(loaded.matchesScene(kScene + " "));
    nav.setMesh(std::move(loaded));
    EXPECT_FLOAT_EQ(pathAroundTheWall(), bakedPath);
}

TEST_F(NavMeshFile, LoadForSceneAcceptsTheSceneItWasBakedFrom) {
    bakedField().save(dir / "Field.navmesh");
    EXPECT_FALSE(NavMesh::loadForScene(dir / "Field.navmesh", kScene).empty());
}

TEST_F(NavMeshFile, AssetOlderThanItsSceneIsAClearError) {
    bakedField().save(dir / "Field.navmesh");
    // The file itself is whole here; it is the scene that has moved on, with the ground raised by
    // 1.
    const std::string edited = R"({"objects": [{"name": "Ground", "position": [0, 1, 0]}]})";
    EXPECT_THAT(loadError([&] { NavMesh::loadForScene(dir / "Field.navmesh", edited); }),
                AllOf(HasSubstr(dir / "Field.navmesh"), HasSubstr("another version of its scene")));
}

struct Damage {
    const char* name;
    // Changes the bytes of a saved mesh in place, and may also change their number.
    std::function<void(std::string&)> apply;
    const char* says;
};

class DamagedAsset : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedAsset, IsAClearErrorNamingTheFile) {
    ScratchDir dir{"nav"};
    bakedField().save(dir / "Field.navmesh");
    std::string bytes = readText(dir / "Field.navmesh");
    GetParam().apply(bytes);
    // Overwrites the good file under the same name, which the error must then mention.
    const std::string file = dir.write("Field.navmesh", bytes);
    EXPECT_THAT(loadError([&] { NavMesh::load(file); }),
                AllOf(HasSubstr(file), HasSubstr(GetParam().says)));
}

// Foreign swaps the four magic bytes for the start of a JSON text and keeps the length.
// OneByteChanged flips a single bit in the middle of the file and leaves the header whole, so the
// payload hash has to catch it.
INSTANTIATE_TEST_SUITE_P(
    NavMeshFile, DamagedAsset,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }, "not a navigation mesh"},
                      Damage{"Foreign", [](std::string& b) { b.replace(0, 4, "{\"ob"); },
                             "not a navigation mesh"},
                      Damage{"CutShort", [](std::string& b) { b.resize(b.size() / 2); }, "damaged"},
                      Damage{"OneByteChanged", [](std::string& b) { b[b.size() / 2] ^= 0x40; },
                             "damaged"},
                      Damage{"TrailingBytes", [](std::string& b) { b += "xx"; }, "damaged"},
                      Damage{"OtherFormatVersion",
                             [](std::string& b) {
                                 // The version fills bytes 4 to 7, right after the magic. Nothing
                                 // else changes, so the version alone must cause the refusal.
                                 const std::uint32_t v = 99;
                                 std::memcpy(&b[4], &v, sizeof v);
                             },
                             "bake it again"}),
    [](const auto& info) { return std::string(info.param.name); });

// A mesh crafted to crash Detour, with its checksum made to match: the tiles themselves are
// checked before Detour sees them.
struct Tile {
    dtNavMeshParams* params;
    // Its counts give the sizes of the sections after it, and so their places.
    dtMeshHeader* header;
    float* verts;
    dtPoly* polys;
    dtPolyDetail* details;
    unsigned char* detailTris;  // four bytes each: three corners and the edge flags
    // In a node, i is a polygon index when it is zero or more; a negative i is the number of nodes
    // to skip.
    dtBVNode* tree;
};

// The sizes are 4 + 4 + 8 + 8 bytes, so the scene hash starts at 8 and the payload hash at 16.
constexpr size_t kPayload = 24;  // magic, version, scene hash, payload hash

// Walks the payload in the order Detour lays out a tile and notes where each section starts. The
// pointers lead into `bytes`, so writing through them edits the file's contents, and they go stale
// if the string is resized or moved. The header's counts must still be the true ones when this
// runs, because every later position is computed from them.
Tile firstTile(std::string& bytes) {
    auto* at = reinterpret_cast<unsigned char*>(bytes.data()) + kPayload;
    Tile t;
    t.params = reinterpret_cast<dtNavMeshParams*>(at);
    at += sizeof(dtNavMeshParams) + 2 * sizeof(std::uint32_t);  // the tile count and size
    t.header = reinterpret_cast<dtMeshHeader*>(at);
    const dtMeshHeader& h = *t.header;
    // Rounds up to a multiple of four, as Detour does for each section: 13 becomes 16, and 16
    // stays 16.
    auto align = [](size_t n) { return (n + 3) & ~size_t(3); };
    at += align(sizeof(dtMeshHeader));
    t.verts = reinterpret_cast<float*>(at);
    at += align(sizeof(float) * 3 * size_t(h.vertCount));
    t.polys = reinterpret_cast<dtPoly*>(at);
    // The links lie between the polygons and the detail meshes. No case edits them, so they are
    // stepped over, as are the detail vertices further down.
    at += align(sizeof(dtPoly) * size_t(h.polyCount)) +
          align(sizeof(dtLink) * size_t(h.maxLinkCount));
    t.details = reinterpret_cast<dtPolyDetail*>(at);
    at += align(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
          align(sizeof(float) * 3 * size_t(h.detailVertCount));
    t.detailTris = at;
    at += align(4 * size_t(h.detailTriCount));
    t.tree = reinterpret_cast<dtBVNode*>(at);
    return t;
}

struct Craft {
    const char* name;
    // Overwrites values in place. It must not need a change of size, since the tile's pointers
    // lead into a string of fixed length.
    std::function<void(Tile&)> apply;
    const char* says;
};

class CraftedMesh : public ::testing::TestWithParam<Craft> {};

TEST_P(CraftedMesh, IsRefusedBeforeDetourSeesIt) {
    ScratchDir dir{"nav"};
    bakedField().save(dir / "Field.navmesh");
    std::string bytes = readText(dir / "Field.navmesh");
    Tile tile = firstTile(bytes);
    // The search tree cases write to the first node, which has to exist.
    ASSERT_GT(tile.header->bvNodeCount, 0);
    // Comes after firstTile() has used the counts and before the hash is taken over the edited
    // payload.
    GetParam().apply(tile);
    // Covers everything from byte 24 to the end. With the old hash the file would be refused as
    // damaged, and the check under test would not be reached.
    const std::uint64_t hash = NavMesh::hashText(std::string_view(bytes).substr(kPayload));
    std::memcpy(&bytes[16], &hash, sizeof hash);
    const std::string file = dir.write("Field.navmesh", bytes);
    EXPECT_THAT(loadError([&] { NavMesh::load(file); }),
                AllOf(HasSubstr(file + ": "), HasSubstr(GetParam().says)));
}

// Most rows step just outside a limit. A neighbour is stored as polygon index plus one, with 0 for
// none, so polyCount + 3 names a polygon past the last. A tree leaf of polyCount is one past the
// last index, and an escape of bvNodeCount + 1 jumps from node 0 beyond the end of the tree. In
// NanVertex, verts[4] is the height of the second vertex, as each vertex takes three floats.
INSTANTIATE_TEST_SUITE_P(
    NavMeshFile, CraftedMesh,
    ::testing::Values(
        Craft{"NoTileWidth", [](Tile& t) { t.params->tileWidth = 0.f; }, "parameters"},
        Craft{"EndlessTiles", [](Tile& t) { t.params->maxTiles = 1 << 30; }, "parameters"},
        Craft{"OtherDetourVersion", [](Tile& t) { t.header->version = 99; }, "another Detour"},
        Craft{"NegativeCount", [](Tile& t) { t.header->vertCount = -5; }, "out of range"},
        Craft{"MorePolygonsThanBytes", [](Tile& t) { t.header->polyCount += 1000; },
              "do not match its size"},
        Craft{"InfiniteBound", [](Tile& t) { t.header->bmax[1] = INFINITY; }, "finite"},
        Craft{"NanVertex", [](Tile& t) { t.verts[4] = NAN; }, "finite"},
        Craft{"VertexOutOfRange", [](Tile& t) { t.polys[0].verts[1] = 0xfff0; }, "names a vertex"},
        Craft{"NeighbourOutOfRange",
              [](Tile& t) { t.polys[0].neis[0] = std::uint16_t(t.header->polyCount + 3); },
              "neighbour"},
        Craft{"NoCorners", [](Tile& t) { t.polys[0].vertCount = 0; }, "number of corners"},
        Craft{"DetailBeyondTile", [](Tile& t) { t.details[0].vertBase = 1u << 30; },
              "detail mesh 0"},
        Craft{"DetailCornerOutOfRange",
              [](Tile& t) { t.detailTris[4 * t.details[0].triBase] = 200; },
              "detail mesh 0 names a vertex"},
        // The nearest point on such a polygon is taken from detail edges it does not have.
        Craft{"DetailWithoutTriangles", [](Tile& t) { t.details[0].triCount = 0; },
              "detail mesh 0 has no edge"},
        Craft{"DetailTrianglesOnOnePoint",
              [](Tile& t) {
                  const dtPolyDetail& d = t.details[0];
                  // triBase and triCount count triangles of four bytes: a base of 2 and a count of
                  // 3 would clear bytes 8 to 19. All corners then name point 0 and no edge flag is
                  // left.
                  std::fill_n(t.detailTris + 4 * d.triBase, 4 * d.triCount, 0);
              },
              "detail mesh 0 has no edge"},
        Craft{"TreeLeafOutOfRange", [](Tile& t) { t.tree[0].i = t.header->polyCount; },
              "search tree"},
        Craft{"TreeEscapeBeyondEnd", [](Tile& t) { t.tree[0].i = -(t.header->bvNodeCount + 1); },
              "search tree"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshFileMissing, IsAClearErrorNamingTheFile) {
    EXPECT_THAT(loadError([] { NavMesh::load("/nonexistent/Level.navmesh"); }),
                HasSubstr("/nonexistent/Level.navmesh: cannot be read"));
}

// ---- the mesh of a scene ------------------------------------------------------------------

class SceneMesh : public NavWorld {
  protected:
    // Scene and mesh carry the same text, so they agree until a test edits one of them.
    void SetUp() override {
        dir.write("scenes/Level.json", kScene);
        std::filesystem::create_directories(dir.path() / "nav");
        bakedField().save(dir / "nav/Level.navmesh");
    }
    ScratchDir dir{"nav"};
};

TEST_F(SceneMesh, IsLoadedFromTheAssetsBesideTheScene) {
    nav.useSceneMesh(dir.path(), "Level");
    EXPECT_TRUE(nav.hasMesh());
}

// Level is loaded first, so the second call has to drop a mesh that is there rather than merely
// find none.
TEST_F(SceneMesh, ASceneWithoutAnAssetHasNoMesh) {
    nav.useSceneMesh(dir.path(), "Level");
    dir.write("scenes/Menu.json", kScene);
    nav.useSceneMesh(dir.path(), "Menu");
    EXPECT_FALSE(nav.hasMesh());
}

// A missing asset matters only where agents are, active or not, however deep.
TEST_F(SceneMesh, AMissingAssetIsRefusedOnlyWhereTheSceneHasAgents) {
    // The scene file is the same for both calls below. What changes is the world, and it is the
    // objects there that are searched for agents.
    dir.write("scenes/Menu.json", kScene);
    Object& menu = world.create("Menu");
    world.create("Button", &world.create("Panel", &menu));
    world.create("Title");
    world.awaken(menu);
    // "(loaded)" is what loadError gives when nothing was thrown.
    EXPECT_EQ(loadError([&] { nav.useSceneMesh(dir.path(), "Menu"); }), "(loaded)");

    Object& herd = world.create("Herd");
    // The agent sits two levels below an inactive object, so a search of active objects or of the
    // top level would miss it.
    herd.setActive(false);
    world.create("Deer", &world.create("Group", &herd)).add<NavAgent>();
    world.awaken(herd);
    EXPECT_THAT(loadError([&] { nav.useSceneMesh(dir.path(), "Menu"); }),
                HasSubstr("Menu.navmesh: missing, and the scene's agents walk on it"));
}

TEST_F(SceneMesh, ASceneEditedAfterTheBakeIsRefused) {
    dir.write("scenes/Level.json", R"({"objects": []})");
    EXPECT_THAT(loadError([&] { nav.useSceneMesh(dir.path(), "Level"); }),
                HasSubstr("Level.navmesh: baked from another version of its scene"));
}

// A level reloading keeps its mesh, unless a file changed in between: then it is checked anew.
TEST_F(SceneMesh, AReloadKeepsTheMeshWhileBothFilesAreAsTheyWere) {
    nav.useSceneMesh(dir.path(), "Level");
    // Kept for comparing addresses: the same address after the reload means the mesh was not
    // replaced.
    const auto* first = nav.mesh().detour();
    NavAgent& agent = agentAt(Vec3(5, 0, 20));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 20)));
    nav.useSceneMesh(dir.path(), "Level");
    EXPECT_EQ(nav.mesh().detour(), first);
    EXPECT_FALSE(agent.hasPath()) << "paths are planned anew in the new scene";

    // A mesh already in use does not excuse the mismatch, because the scene file is no longer as
    // it was.
    dir.write("scenes/Level.json", R"({"objects": []})");
    EXPECT_THAT(loadError([&] { nav.useSceneMesh(dir.path(), "Level"); }),
                HasSubstr("Level.navmesh: baked from another version of its scene"));
    // The old text is back, so the check made anew succeeds.
    dir.write("scenes/Level.json", kScene);
    nav.useSceneMesh(dir.path(), "Level");
    EXPECT_TRUE(nav.hasMesh());
    // Neither file changes here, so unchanged files alone must not count as a reason to skip
    // loading.
    nav.clearMesh();
    nav.useSceneMesh(dir.path(), "Level");
    EXPECT_TRUE(nav.hasMesh()) << "a mesh cleared in between is loaded again";
}

// The scene has agents but nothing to walk on, so the game's own bake fails as well.
TEST_F(SceneMesh, AnAssetThatCannotBeBakedAgainLeavesNoMeshAndPlayGoesOn) {
    // Created first, so that the missing asset matters to this world.
    NavAgent& agent = agentAt(Vec3(5, 0, 20));
    std::filesystem::remove(dir.path() / "nav/Level.navmesh");
    LogCapture log;
    // With BadAsset::Bake the missing file and the failed bake are logged instead of thrown.
    ASSERT_NO_THROW(nav.useSceneMesh(dir.path(), "Level", NavigationSystem::BadAsset::Bake));
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_FALSE(agent.setDestination(Vec3(35, 0, 20)));
    EXPECT_TRUE(log.containsPart("Level.navmesh: missing"));
    EXPECT_TRUE(log.containsPart("Level.json: no navigation mesh could be baked"));
    EXPECT_TRUE(log.containsPart("no TerrainCollider"));
}

// Every asset in the game's data must have been baked from its scene as it is now.
TEST(GameAssets, EveryBakedMeshMatchesItsScene) {
    const std::filesystem::path assets = std::filesystem::path(STRIPES_SOURCE_DIR) / "assets";
    // Reads the real assets in the source tree, not a scratch folder, so the result depends on
    // what is stored there.
    if (!std::filesystem::exists(assets / "nav"))
        GTEST_SKIP() << "no baked meshes yet";
    for (const auto& entry : std::filesystem::directory_iterator(assets / "nav")) {
        if (entry.path().extension() != ".navmesh")
            continue;
        // Files are paired by name: nav/Level.navmesh belongs to scenes/Level.json.
        const auto scene = assets / "scenes" / (entry.path().stem().string() + ".json");
        // A mesh without a scene ends the test, since there is no text to compare; a stale mesh is
        // reported and the loop goes on.
        ASSERT_TRUE(std::filesystem::exists(scene)) << entry.path() << " has no scene";
        EXPECT_NO_THROW(NavMesh::loadForScene(entry.path().string(), readText(scene)))
            << entry.path() << ": run navbake again";
    }
}

// ---- bad geometry -------------------------------------------------------------------------

struct BadGeometry {
    const char* name;
    // A function, so the geometry is built inside the running test and not while the cases are
    // being registered.
    std::function<NavGeometry()> make;
};

class BakeRefuses : public ::testing::TestWithParam<BadGeometry> {};

TEST_P(BakeRefuses, GeometryWithoutUsableGround) {
    EXPECT_THROW(NavMesh::bake(GetParam().make()), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    NavMeshBake, BakeRefuses,
    ::testing::Values(BadGeometry{"Nothing", [] { return NavGeometry(); }},
                      BadGeometry{"IndexOutOfRange",
                                  [] {
                                      NavGeometry g = flatGround(10, 10);
                                      // The ground has 2 x 2 samples, so 99 is far beyond its
                                      // vertices.
                                      g.indices.back() = 99;
                                      return g;
                                  }},
                      BadGeometry{"OnlyAWall",
                                  [] {
                                      NavGeometry g;
                                      // All three corners have z = 0, so the triangle stands
                                      // upright and offers no floor.
                                      g.addTriangle(Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(0, 10, 0));
                                      return g;
                                  }},
                      BadGeometry{"GroundNarrowerThanTheAgent",
                                  [] { return flatGround(0.8f, 10.f); }},
                      BadGeometry{"GroundAllCoveredByABox",
                                  [] {
                                      NavGeometry g = flatGround(10, 10);
                                      // Covers -1 to 11 in x and z, one unit past each edge of the
                                      // ground, so no strip is left to walk on.
                                      g.obstacles.push_back(box(Vec3(5, 1, 5), Vec3(12, 2, 12)));
                                      return g;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stripes::test

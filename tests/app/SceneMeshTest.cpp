// A scene's navigation mesh asset that is stale, damaged or missing: loaded during play it is
// a warning, the game bakes the mesh from the scene and the animals walk; for the first scene
// it ends the run with a message naming the file. Either way saved progress is untouched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/Runtime.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/SceneGeometry.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferencesStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/LoadError.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TextFile.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A 40 x 40 field with a wall across x = 20 from z = 12 to 28, and an animal west of it.
std::string fieldScene(float wallZ) {
    return R"({"objects": [
  {"name": "Ground", "components": [{"type": "TerrainCollider", "terrain": "Field"}]},
  {"name": "Wall", "position": [20, 1, )" +
           std::to_string(wallZ) + R"(],
   "components": [{"type": "BoxCollider", "size": [2, 2, 16]}]},
  {"name": "Animal", "position": [5, 0, 20], "components": [{"type": "NavAgent"}]}
]})";
}

const char* const kFieldTerrain =
    R"({"resolution": 3, "size": [40, 40], "height": 5, "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0]})";

struct BadMesh {
    std::string name;
    std::function<void(const fs::path& assets)> apply;
    std::string says;
};

class SceneMesh : public ::testing::TestWithParam<BadMesh> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        ClassWideValues::resetAll();
        fs::copy(assetsRoot(), assets(), fs::copy_options::recursive);
        writeText(assets() / "scenes" / "Start.json", R"({"objects": []})");
        writeText(assets() / "terrain" / "Field.json", kFieldTerrain);
        const fs::path scene = assets() / "scenes" / "Field.json";
        writeText(scene, fieldScene(20.f));
        NavMesh mesh = NavMesh::bake(SceneGeometry(scene.string(), assets()).read(readText(scene)));
        mesh.setScene(readText(scene));
        mesh.save((assets() / "nav" / "Field.navmesh").string());
        options_.headless = true;
        options_.assetsDir = assets().string();
        options_.dataDir = (root_ / "data").string();
        // Progress saved by an earlier run.
        PreferencesStore::open(prefsFileIn(options_.dataDir))->setInt("UserCash", 4500);
    }

    fs::path assets() const { return root_ / "assets"; }
    void buildOrder(const std::string& scenes) {
        writeText(assets() / "scenes" / "build.json", R"({"scenes": [)" + scenes + "]}");
    }
    int savedCash() {
        return PreferencesStore::open(prefsFileIn(options_.dataDir))->getInt("UserCash");
    }

    ScratchDir root_{"scene-mesh"};
    Options options_;
};

TEST_P(SceneMesh, DuringPlayIsAWarningAndTheGameBakesTheMesh) {
    buildOrder(R"("Start", "Field")");
    GetParam().apply(assets());
    LogCapture log;
    Runtime runtime(options_);
    runtime.start();
    runtime.frame();
    runtime.scenes().loadScene("Field");
    ASSERT_NO_THROW(runtime.frame());
    ASSERT_EQ(runtime.scenes().activeScene().name, "Field");
    EXPECT_TRUE(log.containsPart("Field.navmesh: " + GetParam().says));
    EXPECT_TRUE(log.containsPart("the game bakes the mesh from the scene instead"));
    const NavigationSystem& nav = *runtime.world().service<NavigationSystem>();
    EXPECT_TRUE(nav.mesh().matchesScene(readText(assets() / "scenes" / "Field.json")));

    // The animal walks round the wall to the other side.
    NavAgent* animal = runtime.world().findActive("Animal")->get<NavAgent>();
    ASSERT_TRUE(animal->setDestination(Vec3(35, 0, 20)));
    EXPECT_GT(animal->remainingDistance(), 34.f) << "the wall is in the baked mesh";
    for (int i = 0; i < 1200 && animal->hasPath(); ++i)
        runtime.frame();
    EXPECT_NEAR(animal->object().transform().position().x, 35.f, 0.1f);

    // A reload with the files as they were keeps the baked mesh, without a second warning.
    log.clear();
    const auto* baked = nav.mesh().detour();
    runtime.scenes().loadScene("Field");
    runtime.frame();
    EXPECT_EQ(nav.mesh().detour(), baked);
    EXPECT_FALSE(log.containsPart("Field.navmesh"));
    EXPECT_EQ(savedCash(), 4500);
}

TEST_P(SceneMesh, ForTheFirstSceneEndsTheRunNamingTheFile) {
    buildOrder(R"("Field", "Start")");
    GetParam().apply(assets());
    const std::string message = loadError([&] {
        Runtime runtime(options_);
        runtime.start();
    });
    EXPECT_THAT(message,
                HasSubstr((assets() / "nav" / "Field.navmesh").string() + ": " + GetParam().says));
    EXPECT_EQ(savedCash(), 4500);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, SceneMesh,
    ::testing::Values(
        // The wall moved after the bake: the game's bake must follow the scene as it is now.
        BadMesh{"Stale",
                [](const fs::path& a) { writeText(a / "scenes" / "Field.json", fieldScene(21.f)); },
                "baked from another version of its scene"},
        BadMesh{"Damaged",
                [](const fs::path& a) {
                    const fs::path file = a / "nav" / "Field.navmesh";
                    std::string bytes = readText(file);
                    bytes[bytes.size() / 2] ^= 0x5a;
                    writeText(file, bytes);
                },
                "damaged"},
        BadMesh{"Missing", [](const fs::path& a) { fs::remove(a / "nav" / "Field.navmesh"); },
                "missing, and the scene's agents walk on it"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace stripes::test

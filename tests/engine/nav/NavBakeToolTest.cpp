/*
 * Runs the navbake program as a separate process on small scene and terrain files and checks its
 * exit status, its messages and the mesh it writes. Each test lays out its input in a ScratchDir,
 * passes the command-line arguments to navbake() and reads the outcome from a ToolRun. One baked
 * mesh is loaded back and judged by the length of paths planned on it, since a path shows what
 * counted as an obstacle. Bad input and wrong arguments both end in status 2, so the text on
 * standard error tells them apart.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/engine/nav/NavWorld.h"
#include "tests/support/ScratchDir.h"

extern char** environ;

namespace stripes::test {
namespace {

using ::testing::HasSubstr;

struct ToolRun {
    // Stays -1 when the program could not be started or was ended by a signal, so it matches
    // neither 0 nor 2.
    int status = -1;
    std::string errors;
};

// Runs navbake directly (no shell) and collects its exit status and standard error.
ToolRun navbake(const ScratchDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all{NAVBAKE_PATH};
    all.insert(all.end(), args.begin(), args.end());
    // Holds pointers into the strings of `all`, which must not grow or change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string errFile = dir / "navbake.err";
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    // The child's descriptor 2 goes to a file, so a long message cannot block it as a full pipe
    // would.
    posix_spawn_file_actions_addopen(&io, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting comes before reading the file, so the messages are complete by then.
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&io);
    run.errors = readText(dir / "navbake.err");
    return run;
}

// A flat 40 x 40 terrain, 3 x 3 samples.
const char* const kField = R"({"resolution": 3, "size": [40, 40], "height": 5,
                              "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0]})";

// A wall across z = 20 (a child box turned by its parent), and along z = 5 what must not
// block: a trigger, a moving body, an inactive object and a crown only the camera keeps out of.
const char* const kScene = R"({"objects": [
  {"name": "Ground", "components": [{"type": "TerrainCollider", "terrain": "field"}],
   "children": [
     {"name": "WallPost", "position": [20, 0, 20], "rotation": [0, 90, 0],
      "children": [{"name": "Wall", "position": [0, 1, 0],
                    "components": [{"type": "BoxCollider", "size": [16, 2, 2]}]}]},
     {"name": "Gate", "position": [12, 1, 5],
      "components": [{"type": "BoxCollider", "size": [3, 2, 6], "isTrigger": true}]},
     {"name": "Crate", "position": [20, 1, 5],
      "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [3, 2, 6]}]},
     {"name": "Hidden", "position": [28, 1, 5], "active": false,
      "components": [{"type": "BoxCollider", "size": [3, 2, 6]}]},
     {"name": "Crown", "position": [32, 0, 5],
      "components": [{"type": "ViewBlocker", "center": [0, 1, 0], "radius": 2.5}]}
   ]}
]})";

class NavBakeTool : public NavWorld {
  protected:
    void SetUp() override {
        dir.write("assets/terrain/field.json", kField);
        scene = dir.write("assets/scenes/Field.json", kScene);
    }
    // Plans with a new agent on each call and runs no frame, so the distance is that of the whole
    // path. The mesh must be set first.
    float pathLength(const Vec3& from, const Vec3& to) {
        NavAgent& agent = agentAt(from);
        EXPECT_TRUE(agent.setDestination(to));
        return agent.remainingDistance();
    }
    ScratchDir dir{"nav"};
    std::string scene;
};

TEST_F(NavBakeTool, BakesALoadableMeshOfTheSceneGround) {
    const ToolRun run = navbake(dir, {scene, dir / "Field.navmesh"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The mesh is tied to the exact scene text, so this must be the same string that SetUp wrote.
    nav.setMesh(NavMesh::loadForScene(dir / "Field.navmesh", kScene));

    // The turned wall spans x 19 to 21 and z 12 to 28. Rounding its end takes at least 16.12 + 2 +
    // 16.12 = 34.25, even for an agent without width. Were the parent's rotation ignored, the
    // detour would be about 30.1 and fail here.
    EXPECT_GT(pathLength(Vec3(5, 0, 20), Vec3(35, 0, 20)), 34.f) << "the wall is an obstacle";
    // The straight line is 30 long. Going round any one of the three boxes would add 0.6 or more,
    // which is beyond the tolerance.
    EXPECT_NEAR(pathLength(Vec3(5, 0, 5), Vec3(35, 0, 5)), 30.f, 0.3f)
        << "triggers, bodies, inactive objects and view blockers are not";
}

// The scene lies outside assets/scenes here, while its terrain is still under assets/terrain, so
// --assets has to lead the tool there.
TEST_F(NavBakeTool, FindsTheAssetsGivenOnTheCommandLine) {
    const std::string elsewhere = dir.write("Field.json", kScene);
    const ToolRun run =
        navbake(dir, {elsewhere, dir / "Field.navmesh", "--assets", dir / "assets"});
    EXPECT_EQ(run.status, 0) << run.errors;
}

struct BadInput {
    const char* name;
    const char* scene;    // null: no scene file at all
    const char* terrain;  // the terrain file "field"
    // Part of the message expected on standard error.
    const char* says;
};

class NavBakeRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(NavBakeRefuses, WithExitStatus2AndAMessage) {
    ScratchDir dir{"nav"};
    const BadInput& bad = GetParam();
    dir.write("assets/terrain/field.json", bad.terrain);
    const std::string scene = dir / "assets/scenes/Field.json";
    if (bad.scene)
        dir.write("assets/scenes/Field.json", bad.scene);
    const ToolRun run = navbake(dir, {scene, dir / "Field.navmesh"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.errors, HasSubstr(bad.says));
    // A refused bake must not leave an output file that could be taken for a good one.
    EXPECT_FALSE(std::filesystem::exists(dir / "Field.navmesh"));
}

const char* const kGround =
    R"({"objects": [{"name": "Ground",
        "components": [{"type": "TerrainCollider", "terrain": "field"}]}]})";

// Each row spoils one thing and keeps the rest valid. TooFewHeights, for example, gives 2 heights
// where a resolution of 3 needs 3 x 3 = 9. The row's name becomes the end of the test's name, so
// it must be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    NavBakeTool, NavBakeRefuses,
    ::testing::Values(
        BadInput{"MissingScene", nullptr, kField, "Field.json: cannot be read"},
        BadInput{"SceneNotJson", "{\"objects\": [", kField, "Field.json: not valid JSON"},
        BadInput{"NoObjectList", "{}", kField, "\"objects\" list"},
        BadInput{"NoTerrain", R"({"objects": [{"name": "Tree"}]})", kField, "nothing to walk on"},
        BadInput{"UnknownTerrain",
                 R"({"objects": [{"name": "Ground",
                     "components": [{"type": "TerrainCollider", "terrain": "swamp"}]}]})",
                 kField, "object \"Ground\": field \"TerrainCollider.terrain\": no terrain"},
        BadInput{"BadPosition", R"({"objects": [{"name": "Ground", "position": [1, 2]}]})", kField,
                 "object \"Ground\": field \"position\""},
        BadInput{"TooFewHeights", kGround,
                 R"({"resolution": 3, "size": [40, 40], "height": 5, "heights": [0, 0]})",
                 "field.json: \"heights\""},
        BadInput{"TerrainNotJson", kGround, "{", "field.json: not valid JSON"},
        BadInput{"TerrainTooSteep", kGround,
                 R"({"resolution": 2, "size": [1, 1], "height": 50, "heights": [0, 1, 0, 1]})",
                 "no walkable ground"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases are no arguments, a missing output, --assets without its folder, and an unknown
// option.
TEST(NavBakeArguments, WrongArgumentsShowTheUsage) {
    ScratchDir dir{"nav"};
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"only-one.json"}, {"a.json", "b.navmesh", "--assets"}, {"a", "b", "--fast"}}) {
        const ToolRun run = navbake(dir, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.errors, HasSubstr("usage: navbake SCENE.json OUT.navmesh"));
    }
}

}  // namespace
}  // namespace stripes::test

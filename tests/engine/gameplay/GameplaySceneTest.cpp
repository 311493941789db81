// The gameplay components as scene data names them.
#include <gtest/gtest.h>

#include "engine/core/JsonFile.h"
#include "engine/core/World.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/GameplayTypes.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/scene/SceneReader.h"

namespace stripes::test {
namespace {

// Builds objects from JSON scene text and checks that the values reach the component fields, then
// that a bad reference is refused. Component types are registered first, the reader turns the
// parsed text into root objects, and the first test wakes those before reading their components
// back. Targets are written as object names and must come out as pointers to the built objects.
TEST(GameplaySceneData, SetsEveryField) {
    // The reader finds components by their type names, so registration comes before the build.
    // Both tests register, so doing it twice in one process must be harmless.
    registerGameplayTypes();
    World world;
    auto roots = SceneReader::build(world, Json::parse(R"([
        { "name": "Tiger", "components": [
            { "type": "CharacterMotor", "movingTurnSpeed": 300, "stationaryTurnSpeed": 150,
              "jumpPower": 5, "gravityMultiplier": 1.5, "runCycleLegOffset": 0.3,
              "moveSpeedMultiplier": 1.2, "animSpeedMultiplier": 1.1,
              "groundCheckDistance": 0.2, "walkSpeed": 1.5, "runSpeed": 7,
              "crouchSpeedMultiplier": 0.4, "crouchHeightMultiplier": 0.6 },
            { "type": "MinimapMarker", "icon": "TigerIcon", "color": [1, 0.5, 0], "size": 30 } ] },
        { "name": "Main Camera", "tag": "MainCamera", "components": [
            { "type": "FollowCamera", "target": "Tiger", "distance": 8, "height": 3,
              "damping": 4, "lookAtHeight": 1.5 } ] },
        { "name": "HUD", "children": [ { "name": "MiniMap", "components": [
            { "type": "Minimap", "target": "Tiger", "range": 80 } ] } ] }
    ])"),
                                    "scenes/Test.json");
    for (Object* r : roots)
        world.awaken(*r);

    // Roots come back in the order of the JSON array: the tiger, the camera, then the HUD.
    Object& tiger = *roots[0];
    const auto& motor = *tiger.get<CharacterMotor>();
    // Whole numbers in the JSON, such as 300, must load into float fields too.
    EXPECT_FLOAT_EQ(motor.movingTurnSpeed, 300.f);
    EXPECT_FLOAT_EQ(motor.stationaryTurnSpeed, 150.f);
    EXPECT_FLOAT_EQ(motor.jumpPower, 5.f);
    EXPECT_FLOAT_EQ(motor.gravityMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(motor.runCycleLegOffset, 0.3f);
    EXPECT_FLOAT_EQ(motor.moveSpeedMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(motor.animSpeedMultiplier, 1.1f);
    EXPECT_FLOAT_EQ(motor.groundCheckDistance, 0.2f);
    EXPECT_FLOAT_EQ(motor.walkSpeed, 1.5f);
    EXPECT_FLOAT_EQ(motor.runSpeed, 7.f);
    EXPECT_FLOAT_EQ(motor.crouchSpeedMultiplier, 0.4f);
    EXPECT_FLOAT_EQ(motor.crouchHeightMultiplier, 0.6f);

    const auto& marker = *tiger.get<MinimapMarker>();
    EXPECT_EQ(marker.icon, "TigerIcon");
    // Exact comparison works because 1, 0.5 and 0 have exact float values.
    EXPECT_EQ(marker.color, Vec3(1.f, 0.5f, 0.f));
    EXPECT_FLOAT_EQ(marker.size, 30.f);

    const auto& camera = *roots[1]->get<FollowCamera>();
    EXPECT_EQ(camera.target(), &tiger);
    // These four differ from the values the camera has when made in code (6, 2.5, 5 and 1), so a
    // skipped field would show.
    EXPECT_FLOAT_EQ(camera.distance, 8.f);
    EXPECT_FLOAT_EQ(camera.height, 3.f);
    EXPECT_FLOAT_EQ(camera.damping, 4.f);
    EXPECT_FLOAT_EQ(camera.lookAtHeight, 1.5f);

    // The minimap sits on a child of the HUD, so its target is found by name across separate root
    // objects.
    const auto& map = *roots[2]->child(0)->get<Minimap>();
    EXPECT_EQ(map.target(), &tiger);
    EXPECT_FLOAT_EQ(map.range, 80.f);
}

TEST(GameplaySceneData, ADanglingTargetStopsTheLoad) {
    registerGameplayTypes();
    World world;
    try {
        SceneReader::build(world, Json::parse(R"([{ "name": "Main Camera", "components": [
            { "type": "FollowCamera", "target": "Nobody" } ] }])"),
                           "scenes/Test.json");
        // Reached only if the build does not throw; an exception of another type passes the catch
        // and fails the test as well.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The message must name the field at fault, so that a scene's author can find it.
        EXPECT_NE(std::string(e.what()).find("target"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace stripes::test

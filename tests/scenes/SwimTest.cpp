// In the river the tiger swims with its head and back above the water, and walks out onto
// the bank again.
#include <gtest/gtest.h>

#include "engine/gameplay/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/scenes/GameRun.h"

namespace stripes::test {
namespace {

constexpr float kSurface = 1.85f;  // the top of the swim volumes

TEST(Swimming, TheTigerFloatsWithItsBackOutOfTheRiver) {
    GameRun game;
    game.loadLevel(2);
    game.press("OkButtonSetup");
    Object& tiger = game.at("Tiger");
    const Vec3 midstream(48.f, 2.5f, 0.f);
    const auto bed = PhysicsWorld::of(game.world())
                         ->raycast(midstream + Vec3(0.f, 10.f, 0.f), Vec3(0.f, -1.f, 0.f), 20.f);
    ASSERT_TRUE(bed);
    ASSERT_LT(bed->point.y, kSurface - 0.7f) << "deep enough to swim";
    tiger.transform().setPosition(midstream);
    game.run(2.f);
    const CharacterMotor& motor = *tiger.get<CharacterMotor>();
    EXPECT_TRUE(motor.isSwimming());
    EXPECT_NEAR(tiger.transform().position().y, kSurface - motor.swimDepth, 0.08f);

    game.driver().steer(Vec3(-1.f, 0.f, 0.f));  // out onto the west bank
    game.run(3.f);
    EXPECT_FALSE(motor.isSwimming());
    EXPECT_LT(tiger.transform().position().x, 40.f) << "it climbed out";
}

}  // namespace
}  // namespace stripes::test

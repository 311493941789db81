// In the river the tiger swims with its head and back above the water, and walks out onto
// the bank again.
#include <gtest/gtest.h>

#include "engine/gameplay/CharacterMotor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/WaterSurface.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

constexpr float kSurface = 1.85f;  // the top of the swim volumes

TEST(Swimming, TheTigerFloatsWithItsBackOutOfTheRiver) {
    GameRun game;
    game.startLevel(2);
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

// The water drawn is the water swum in: every swim volume shows its surface on its top, as
// wide as the volume, and no water is drawn where there is none to swim in.
TEST(Swimming, EachSwimVolumeShowsItsSurfaceOnItsTop) {
    GameRun game;
    game.loadLevel(2);
    int volumes = 0;
    game.world().forEachActive([&](Object& o) {
        const WaterSurface* surface = o.get<WaterSurface>();
        if (!o.hasTag("Swimm")) {
            EXPECT_FALSE(surface) << o.path() << " shows water no one can swim in";
            return;
        }
        ++volumes;
        const BoxCollider* box = o.get<BoxCollider>();
        ASSERT_TRUE(box && surface) << o.path();
        const Vec3 top = box->center + Vec3(0.f, box->size.y * 0.5f, 0.f);
        EXPECT_NEAR(o.transform().transformPoint(Vec3(0.f, surface->level, 0.f)).y,
                    o.transform().transformPoint(top).y, 1e-4f)
            << o.path();
        EXPECT_EQ(surface->extent, Vec2(box->size.x, box->size.z)) << o.path();
    });
    EXPECT_GT(volumes, 1) << "the river and the lake";
}

}  // namespace
}  // namespace stripes::test

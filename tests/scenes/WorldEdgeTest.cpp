// The world's edge is a wall of boulders the tiger sees and stops against on flat ground; it
// neither climbs the rim behind them nor gets through.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenes/GameRun.h"

namespace stripes::test {
namespace {

TEST(WorldEdge, BouldersStopTheTigerBeforeTheRim) {
    struct Run {
        Vec3 from, outward;
    };
    for (const Run& r :
         {Run{{75.f, 3.f, 2.f}, {1.f, 0.f, 0.f}}, Run{{-75.f, 3.f, -4.f}, {-1.f, 0.f, 0.f}},
          Run{{-30.f, 3.f, 75.f}, {0.f, 0.f, 1.f}}, Run{{-10.f, 3.f, -75.f}, {0.f, 0.f, -1.f}}}) {
        SCOPED_TRACE(std::to_string(r.outward.x) + "," + std::to_string(r.outward.z));
        GameRun game;
        game.loadLevel(1);
        game.press("OkButtonSetup");
        Object& tiger = game.at("Tiger");
        tiger.transform().setPosition(r.from);
        game.run(0.5f);
        const float ground = tiger.transform().position().y;
        for (int i = 0; i < 300; ++i) {
            game.driver().steer(r.outward);
            game.frame();
        }
        const Vec3 at = tiger.transform().position();
        const float out = glm::dot(at, r.outward);
        EXPECT_GT(out, 83.f) << "it ran right up to the edge";
        EXPECT_LT(out, 86.f) << "and stopped at the boulders";
        EXPECT_LT(at.y - ground, 0.6f) << "on flat ground, not up the rim";
    }
}

}  // namespace
}  // namespace stripes::test

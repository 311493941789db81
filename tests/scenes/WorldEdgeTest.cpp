// The world's edge is a wall of boulders the tiger sees and stops against on flat ground: it
// neither climbs the rim behind them nor gets through, and it stands there instead of running
// on the spot.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

struct EdgeRun {
    const char* side;
    Vec3 from, outward;
};

class WorldEdge : public ::testing::TestWithParam<EdgeRun> {};

TEST_P(WorldEdge, TheTigerStopsAtTheBouldersAndStands) {
    const EdgeRun& r = GetParam();
    GameRun game;
    game.startLevel(1);
    Object& tiger = game.at("Tiger");
    tiger.transform().setPosition(r.from);
    game.run(0.5f);
    const float ground = tiger.transform().position().y;
    game.runUntil(
        [&] {
            game.driver().steer(r.outward);
            return false;
        },
        5.f);
    const Vec3 stopped = tiger.transform().position();
    game.runUntil(
        [&] {
            game.driver().steer(r.outward);
            return false;
        },
        1.f);
    const Vec3 at = tiger.transform().position();
    const float out = glm::dot(at, r.outward);
    EXPECT_GT(out, 83.f) << "it ran right up to the edge";
    EXPECT_LT(out, 86.f) << "and stopped at the boulders, before the rim";
    EXPECT_LT(at.y - ground, 0.6f) << "on flat ground, not up the rim";
    EXPECT_LT(glm::length(at - stopped), 0.05f) << "it stays stopped";
    const Animator& animator = *tiger.get<Animator>();
    EXPECT_EQ(animator.currentClip(), animator.controller()->locomotion().idle)
        << "standing, not running on the spot";
}

INSTANTIATE_TEST_SUITE_P(Sides, WorldEdge,
                         ::testing::Values(EdgeRun{"East", {75.f, 3.f, 2.f}, {1.f, 0.f, 0.f}},
                                           EdgeRun{"West", {-75.f, 3.f, -4.f}, {-1.f, 0.f, 0.f}},
                                           EdgeRun{"North", {-30.f, 3.f, 75.f}, {0.f, 0.f, 1.f}},
                                           EdgeRun{"South", {-10.f, 3.f, -75.f}, {0.f, 0.f, -1.f}}),
                         [](const auto& info) { return std::string(info.param.side); });

}  // namespace
}  // namespace stripes::test

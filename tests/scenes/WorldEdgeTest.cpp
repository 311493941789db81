// The world's edge is a wall of boulders the tiger sees and stops against on flat ground: it
// neither climbs the rim behind them nor gets through, and it stands there instead of running
// on the spot. Nowhere along the line does a gap between boulders or a hill's flank let it by.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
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

// Every few metres along a side, from the flat inside the line, the tiger runs straight out:
// wherever it stops, it is short of the rim and still on the ground.
class WorldEdgeLanes : public ::testing::TestWithParam<EdgeRun> {};

TEST_P(WorldEdgeLanes, NoLaneLeadsPastTheBoulders) {
    const EdgeRun& r = GetParam();
    GameRun game;
    game.startLevel(1);
    Object& tiger = game.at("Tiger");
    const PhysicsWorld& physics = *PhysicsWorld::of(game.world());
    const Vec3 along(r.outward.z, 0.f, r.outward.x);
    int lanes = 0;
    for (float lane = -84.f; lane <= 84.f; lane += 3.f) {
        const Vec3 start = r.outward * 80.f + along * lane;
        const auto ground =
            physics.raycast(start + Vec3(0.f, 40.f, 0.f), Vec3(0.f, -1.f, 0.f), 60.f);
        ASSERT_TRUE(ground) << "lane " << lane;
        if (!ground->object->get<TerrainCollider>())
            continue;  // a tree or a rock stands where the run would start
        ++lanes;
        tiger.transform().setPosition(ground->point + Vec3(0.f, 0.2f, 0.f));
        game.run(0.3f);
        game.runUntil(
            [&] {
                game.driver().steer(r.outward);
                return false;
            },
            2.5f);
        const Vec3 at = tiger.transform().position();
        EXPECT_LT(glm::dot(at, r.outward), 87.f) << r.side << " lane " << lane << ": past the line";
        EXPECT_GT(at.y, ground->point.y - 2.f) << r.side << " lane " << lane << ": fell out";
    }
    EXPECT_GT(lanes, 45) << "most lanes start on open ground";
}

INSTANTIATE_TEST_SUITE_P(Sides, WorldEdgeLanes,
                         ::testing::Values(EdgeRun{"East", {}, {1.f, 0.f, 0.f}},
                                           EdgeRun{"West", {}, {-1.f, 0.f, 0.f}},
                                           EdgeRun{"North", {}, {0.f, 0.f, 1.f}},
                                           EdgeRun{"South", {}, {0.f, 0.f, -1.f}}),
                         [](const auto& info) { return std::string(info.param.side); });

}  // namespace
}  // namespace stripes::test

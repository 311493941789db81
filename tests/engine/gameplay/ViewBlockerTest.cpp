// A view blocker is met by a ball swept toward it where the ball first touches its capsule:
// its round side, either end, turned and scaled with its object; never from inside, never
// beyond the way's end; and only while it is enabled.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/ViewBlocker.h"

namespace stripes::test {
namespace {

struct Sweep {
    const char* name;
    Vec3 from, to;
    float ball;
    std::optional<float> met;  // how far the ball goes before it touches
};

// A capsule of radius 1 standing from y = 1 to y = 5 (its straight part from 2 to 4) at x = 10.
class ViewBlockerSweep : public ::testing::TestWithParam<Sweep> {
  protected:
    ViewBlockerSweep() {
        crown.transform().setPosition(Vec3(10.f, 0.f, 0.f));
        blocker.center = Vec3(0.f, 3.f, 0.f);
        blocker.radius = 1.f;
        blocker.height = 4.f;
        world.awaken(crown);
    }
    World world;
    GameplaySystem gameplay{world};
    Object& crown = world.create("Crown");
    ViewBlocker& blocker = crown.add<ViewBlocker>();
};

TEST_P(ViewBlockerSweep, MeetsTheBallWhereItTouches) {
    const Sweep& c = GetParam();
    const auto met = blocker.sweep(c.from, c.to, c.ball);
    ASSERT_EQ(met.has_value(), c.met.has_value());
    if (c.met) {
        EXPECT_NEAR(*met, *c.met, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewBlockerSweep,
    ::testing::Values(
        Sweep{"TheSideHeadOn", {0, 3, 0}, {20, 3, 0}, 0.5f, 8.5f},
        Sweep{"TheSideFromTheOtherWay", {20, 3, 0}, {0, 3, 0}, 0.25f, 8.75f},
        Sweep{"TheSideAtASlant", {10, 0, -10}, {10, 4, 0}, 0.f, 0.9f * std::sqrt(116.f)},
        Sweep{"TheTopEnd", {10, 10, 0}, {10, 0, 0}, 0.5f, 4.5f},
        Sweep{"TheBottomEnd", {10, -5, 0}, {10, 3, 0}, 0.f, 6.f},
        Sweep{"TheTopEndFromAside", {0, 4, 0}, {20, 4, 0}, 0.f, 9.f},
        Sweep{"PassesJustBeside", {0, 3, 1.31f}, {20, 3, 1.31f}, 0.3f, std::nullopt},
        Sweep{"PassesJustAbove", {0, 5.31f, 0}, {20, 5.31f, 0}, 0.3f, std::nullopt},
        Sweep{"GrazesJustInside",
              {0, 3, 1.29f},
              {20, 3, 1.29f},
              0.3f,
              10.f - std::sqrt(1.3f * 1.3f - 1.29f * 1.29f)},
        Sweep{"StopsShort", {0, 3, 0}, {8.4f, 3, 0}, 0.5f, std::nullopt},
        Sweep{"StartsInside", {10.5f, 3, 0}, {20, 3, 0}, 0.f, std::nullopt},
        Sweep{"StartsTouching", {8.8f, 3, 0}, {0, 3, 0}, 0.3f, std::nullopt},
        Sweep{"GoesNowhere", {0, 3, 0}, {0, 3, 0}, 0.5f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewBlockerShape, AShortHeightMakesABall) {
    World world;
    Object& o = world.create("Bush");
    auto& b = o.add<ViewBlocker>();
    b.center = Vec3(0.f, 2.f, 0.f);
    b.radius = 1.5f;
    b.height = 1.f;  // less than twice the radius
    world.awaken(o);
    const float diagonal = glm::length(Vec3(0.f, 5.f, -5.f));
    const auto met = b.sweep(Vec3(0.f, 7.f, -5.f), Vec3(0.f, 2.f, 0.f), 0.f);
    ASSERT_TRUE(met);
    EXPECT_NEAR(*met, diagonal - 1.5f, 1e-4f);
}

TEST(ViewBlockerShape, TurnsAndScalesWithItsObject) {
    World world;
    Object& parent = world.create("Tree");
    parent.transform().setLocalScale(Vec3(2.f));
    parent.transform().setRotation(eulerDegrees(Vec3(0.f, 0.f, 90.f)));  // lying along -X
    Object& o = world.create("Crown", &parent);
    auto& b = o.add<ViewBlocker>();
    b.center = Vec3(0.f, 3.f, 0.f);  // 6 m out along the lying axis
    b.radius = 0.5f;                 // 1 m
    b.height = 3.f;                  // 6 m end to end: from 3 m to 9 m out
    world.awaken(parent);
    // Down across the lying capsule's middle, then along its axis from beyond its end.
    const auto across = b.sweep(Vec3(-6.f, 10.f, 0.f), Vec3(-6.f, -10.f, 0.f), 0.f);
    const auto along = b.sweep(Vec3(-20.f, 0.f, 0.f), Vec3(0.f, 0.f, 0.f), 0.f);
    ASSERT_TRUE(across);
    ASSERT_TRUE(along);
    EXPECT_NEAR(*across, 9.f, 1e-3f);
    EXPECT_NEAR(*along, 11.f, 1e-3f);
}

TEST(ViewBlockers, TheNearestEnabledOneBlocksTheView) {
    World world;
    GameplaySystem gameplay(world);
    auto crownAt = [&](float x) -> ViewBlocker& {
        Object& o = world.create("Crown");
        o.transform().setPosition(Vec3(x, 0.f, 0.f));
        auto& b = o.add<ViewBlocker>();
        b.radius = 1.f;
        world.awaken(o);
        return b;
    };
    ViewBlocker& far = crownAt(20.f);
    ViewBlocker& near = crownAt(10.f);
    const Vec3 from(0.f), to(30.f, 0.f, 0.f);
    ASSERT_TRUE(gameplay.blockedView(from, to, 0.f));
    EXPECT_NEAR(*gameplay.blockedView(from, to, 0.f), 9.f, 1e-4f);

    near.setEnabled(false);
    ASSERT_TRUE(gameplay.blockedView(from, to, 0.f));
    EXPECT_NEAR(*gameplay.blockedView(from, to, 0.f), 19.f, 1e-4f);
    far.object().setActive(false);
    EXPECT_FALSE(gameplay.blockedView(from, to, 0.f));
    near.setEnabled(true);
    EXPECT_NEAR(*gameplay.blockedView(from, to, 0.f), 9.f, 1e-4f) << "back when enabled again";
}

TEST(ViewBlockers, OnesAlreadyInTheWorldJoinAModuleMadeLater) {
    World world;
    Object& o = world.create("Crown");
    o.transform().setPosition(Vec3(10.f, 0.f, 0.f));
    o.add<ViewBlocker>().radius = 1.f;
    world.awaken(o);
    GameplaySystem gameplay(world);
    EXPECT_TRUE(gameplay.blockedView(Vec3(0.f), Vec3(20.f, 0.f, 0.f), 0.f));
}

}  // namespace
}  // namespace stripes::test

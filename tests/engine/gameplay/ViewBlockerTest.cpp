// A view blocker is met by a ball swept toward it where the ball first touches its cut cone:
// its side, either end, a pointed top, turned and scaled with its object; from inside, where
// the way leaves it; never beyond the way's end; and only while it is enabled.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>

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

class ViewBlockerSweep : public ::testing::TestWithParam<Sweep> {
  protected:
    ViewBlockerSweep() { world.awaken(crown); }

    ViewBlocker& shaped(Vec3 center, float radius, float topRadius, float height) {
        blocker.center = center;
        blocker.radius = radius;
        blocker.topRadius = topRadius;
        blocker.height = height;
        return blocker;
    }
    void expectMet(const std::optional<float>& met, const Sweep& c) {
        ASSERT_EQ(met.has_value(), c.met.has_value());
        if (c.met) {
            EXPECT_NEAR(*met, *c.met, 1e-4f);
        }
    }

    World world;
    GameplaySystem gameplay{world};
    Object& crown = world.create("Crown");
    ViewBlocker& blocker = crown.add<ViewBlocker>();
};

// A cylinder of radius 1 from y = 2 to y = 4, standing at x = 10.
class ACylinder : public ViewBlockerSweep {};

TEST_P(ACylinder, MeetsTheBallWhereItTouches) {
    crown.transform().setPosition(Vec3(10.f, 0.f, 0.f));
    shaped(Vec3(0.f, 3.f, 0.f), 1.f, -1.f, 2.f);
    const Sweep& c = GetParam();
    expectMet(blocker.sweep(c.from, c.to, c.ball), c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ACylinder,
    ::testing::Values(
        Sweep{"TheSideHeadOn", {0, 3, 0}, {20, 3, 0}, 0.5f, 8.5f},
        Sweep{"TheSideFromTheOtherWay", {20, 3, 0}, {0, 3, 0}, 0.25f, 8.75f},
        Sweep{"TheTopEnd", {10, 10, 0}, {10, 0, 0}, 0.5f, 5.5f},
        Sweep{"TheTopEndAtASlant", {5, 9, 0}, {10, 4, 0}, 0.f, 5.f * std::sqrt(2.f)},
        Sweep{"TheBottomEnd", {10, -5, 0}, {10, 3, 0}, 0.f, 7.f},
        Sweep{"PassesJustBeside", {0, 3, 1.31f}, {20, 3, 1.31f}, 0.3f, std::nullopt},
        Sweep{"PassesJustAbove", {0, 4.31f, 0}, {20, 4.31f, 0}, 0.3f, std::nullopt},
        Sweep{"GrazesJustInside",
              {0, 3, 1.29f},
              {20, 3, 1.29f},
              0.3f,
              10.f - std::sqrt(1.3f * 1.3f - 1.29f * 1.29f)},
        Sweep{"StopsShort", {0, 3, 0}, {8.4f, 3, 0}, 0.5f, std::nullopt},
        // From inside, the way is clear up to a ball's width before it leaves
        // the volume; from within a ball of it, up to the volume itself; going
        // away from it, all the way.
        Sweep{"StartsInside", {10.5f, 3, 0}, {20, 3, 0}, 0.f, 0.5f},
        Sweep{"StartsInsideWithABall", {10.f, 3, 0}, {10, 3, 20}, 0.3f, 0.7f},
        Sweep{"StartsInsideNearItsTop", {10.f, 3.8f, 0}, {10, 3.8f, 20}, 0.3f, 0.7f},
        Sweep{"StartsInsideAndStaysIn", {10.f, 3, 0}, {10.5f, 3, 0}, 0.f, std::nullopt},
        Sweep{"StartsTouchingHeadingIn", {8.8f, 3, 0}, {20, 3, 0}, 0.3f, 0.2f},
        Sweep{"StartsTouchingHeadingAway", {8.8f, 3, 0}, {0, 3, 0}, 0.3f, std::nullopt},
        Sweep{"GoesNowhere", {0, 3, 0}, {0, 3, 0}, 0.5f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A pointed cone as a pine's tier: 2 across its bottom at y = 0, its tip at y = 2, at the
// origin: its side slopes at 45 degrees.
class APointedCone : public ViewBlockerSweep {};

TEST_P(APointedCone, MeetsTheBallWhereItTouches) {
    shaped(Vec3(0.f, 1.f, 0.f), 2.f, 0.f, 2.f);
    const Sweep& c = GetParam();
    expectMet(blocker.sweep(c.from, c.to, c.ball), c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, APointedCone,
    ::testing::Values(
        Sweep{"TheSideHalfWayUp", {-10, 1, 0}, {0, 1, 0}, 0.f, 9.f},
        // The ball's centre stays 0.5 from the sloping side: 0.5 times root 2 further out.
        Sweep{"TheSideByABall", {-10, 1, 0}, {0, 1, 0}, 0.5f, 9.f - 0.5f * std::sqrt(2.f)},
        Sweep{"TheTipFromAbove", {0, 10, 0}, {0, 0, 0}, 0.5f, 7.5f},
        Sweep{"UnderItsSkirtFromBelow", {1.5f, -5, 0}, {1.5f, 5, 0}, 0.f, 5.f},
        Sweep{"PastItsShoulder", {-10, 1.5f, 0.6f}, {10, 1.5f, 0.6f}, 0.f, std::nullopt},
        Sweep{"IntoItsShoulder", {-10, 1.5f, 0.4f}, {10, 1.5f, 0.4f}, 0.f, 9.7f},
        Sweep{"OverItsTip", {-10, 2.1f, 0}, {10, 2.1f, 0}, 0.f, std::nullopt},
        Sweep{"BelowItsSkirt", {-10, -0.1f, 0}, {10, -0.1f, 0}, 0.f, std::nullopt},
        // Along its near side's slope, in through its far side.
        Sweep{"ParallelToASide", {2.5f, 3, 0}, {-2.5f, -2, 0}, 0.f, 1.75f * std::sqrt(2.f)}),
    [](const auto& info) { return std::string(info.param.name); });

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
    // Down across the lying cylinder's middle, then along its axis from beyond its end.
    const auto across = b.sweep(Vec3(-6.f, 10.f, 0.f), Vec3(-6.f, -10.f, 0.f), 0.f);
    const auto along = b.sweep(Vec3(-20.f, 0.f, 0.f), Vec3(0.f, 0.f, 0.f), 0.f);
    ASSERT_TRUE(across);
    ASSERT_TRUE(along);
    EXPECT_NEAR(*across, 9.f, 1e-3f);
    EXPECT_NEAR(*along, 11.f, 1e-3f);
}

TEST(ViewBlockerShape, AStretchedObjectStretchesItsHeightNotItsWidth) {
    World world;
    Object& o = world.create("Crown");
    o.transform().setLocalScale(Vec3(1.f, 2.f, 1.f));
    auto& b = o.add<ViewBlocker>();  // radius 1 and 2 m tall, stretched to 4 m
    world.awaken(o);
    const auto side = b.sweep(Vec3(-10.f, 1.5f, 0.f), Vec3(0.f, 1.5f, 0.f), 0.f);
    const auto top = b.sweep(Vec3(0.f, 10.f, 0.f), Vec3(0.f, 0.f, 0.f), 0.f);
    ASSERT_TRUE(side);
    ASSERT_TRUE(top);
    EXPECT_NEAR(*side, 9.f, 1e-4f);
    EXPECT_NEAR(*top, 8.f, 1e-4f);
}

TEST(ViewBlockerShape, AConeMayStandOnItsTip) {
    World world;
    Object& o = world.create("Crown");
    auto& b = o.add<ViewBlocker>();
    b.radius = 0.f;  // a point at y = -1, 2 across at y = 1
    b.topRadius = 2.f;
    world.awaken(o);
    const auto met = b.sweep(Vec3(-10.f, 0.f, 0.f), Vec3(0.f, 0.f, 0.f), 0.f);
    ASSERT_TRUE(met);
    EXPECT_NEAR(*met, 9.f, 1e-4f);
}

// A crown keeps its cone in the world between sweeps; moved in any way, it must meet the ways
// exactly as a crown made afresh where it now stands.
struct Move {
    const char* name;
    std::function<void(Object& tree, Object& crown, ViewBlocker& b, Object& elsewhere)> apply;
};

class AMovedCrown : public ::testing::TestWithParam<Move> {};

TEST_P(AMovedCrown, MeetsTheWaysAsOneMadeWhereItNowStands) {
    World world;
    auto tree = [&](const char* name) -> Object& {
        Object& t = world.create(name);
        t.transform().setPosition(Vec3(4.f, 0.f, 2.f));
        t.transform().setRotation(eulerDegrees(Vec3(0.f, 30.f, 0.f)));
        return t;
    };
    auto crownOn = [&](Object& t) -> ViewBlocker& {
        Object& c = world.create("Crown", &t);
        c.transform().setLocalPosition(Vec3(0.5f, 0.f, 0.f));
        auto& b = c.add<ViewBlocker>();
        b.center = Vec3(0.f, 3.f, 0.f);
        b.radius = 1.8f;
        b.topRadius = 0.f;
        b.height = 2.2f;
        world.awaken(t);
        return b;
    };
    Object& moved = tree("Tree");
    ViewBlocker& kept = crownOn(moved);
    Object& elsewhere = world.create("Grove");
    elsewhere.transform().setPosition(Vec3(-3.f, 1.f, 5.f));
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> at(-8.f, 8.f);
    std::vector<std::pair<Vec3, Vec3>> ways;
    for (int i = 0; i < 400; ++i)
        ways.emplace_back(Vec3(at(rng), at(rng) * 0.5f + 3.f, at(rng)),
                          Vec3(at(rng), at(rng) * 0.5f + 3.f, at(rng)));
    int met = 0;
    for (const auto& [from, to] : ways)
        met += kept.sweep(from, to, 0.3f).has_value();  // the cone is kept now
    ASSERT_GT(met, 20);

    GetParam().apply(moved, kept.object(), kept, elsewhere);
    // The same crown made afresh, at the same world place under a plain root.
    Object& fresh = world.create("Fresh");
    fresh.transform().setLocalScale(Vec3(glm::length(Vec3(kept.transform().worldMatrix()[0])),
                                         glm::length(Vec3(kept.transform().worldMatrix()[1])),
                                         glm::length(Vec3(kept.transform().worldMatrix()[2]))));
    fresh.transform().setPosition(kept.transform().position());
    fresh.transform().setRotation(kept.transform().rotation());
    auto& b = fresh.add<ViewBlocker>();
    b.center = kept.center;
    b.radius = kept.radius;
    b.topRadius = kept.topRadius;
    b.height = kept.height;
    world.awaken(fresh);
    int differ = 0;
    for (const auto& [from, to] : ways) {
        const auto a = kept.sweep(from, to, 0.3f), e = b.sweep(from, to, 0.3f);
        differ += a.has_value() != e.has_value() || (a && std::abs(*a - *e) > 1e-4f);
    }
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, AMovedCrown,
    ::testing::Values(
        Move{"ItsObject", [](Object&, Object& c, ViewBlocker&,
                             Object&) { c.transform().setLocalPosition(Vec3(1.5f, 0.5f, -1.f)); }},
        Move{"ItsTreeCarried", [](Object& t, Object&, ViewBlocker&,
                                  Object&) { t.transform().setPosition(Vec3(2.f, -0.5f, 4.f)); }},
        Move{"ItsTreeTurned",
             [](Object& t, Object&, ViewBlocker&, Object&) {
                 t.transform().setRotation(eulerDegrees(Vec3(0.f, 100.f, 20.f)));
             }},
        Move{"ItsTreeGrown", [](Object& t, Object&, ViewBlocker&,
                                Object&) { t.transform().setLocalScale(Vec3(1.4f)); }},
        Move{"ToAnotherParent",
             [](Object&, Object& c, ViewBlocker&, Object& g) { c.setParent(&g, false); }},
        Move{"ItsShape",
             [](Object&, Object&, ViewBlocker& b, Object&) {
                 b.radius = 1.2f;
                 b.height = 3.f;
             }}),
    [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_TRUE(gameplay.blockedView(from, to, 0.f));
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

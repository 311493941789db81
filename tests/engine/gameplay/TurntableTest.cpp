// A model on show turns about the world's up axis at its rate, by game time: the same angle
// whatever the frame rate, round and round without drifting, and not at all while the game
// is paused or its screen is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gameplay/Turntable.h"

namespace stripes::test {
namespace {

// The heading of an object's forward axis on the ground plane, degrees in (-180, 180]
// (0 faces +Z, positive toward +X).
float headingDegrees(const Object& o) {
    const Vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The smallest turn from `a` to `b`, degrees.
float turnBetween(float a, float b) {
    return std::remainder(b - a, 360.f);
}

class TurntableTest : public ::testing::Test {
  protected:
    TurntableTest() {
        turntable.degreesPerSecond = 18.f;
        world.awaken(model);
    }
    void run(float seconds, float frame) {
        for (int i = 0, n = int(std::lround(seconds / frame)); i < n; ++i)
            world.frame(frame);
    }

    World world;
    Object& model = world.create("TigerModel");
    Turntable& turntable = model.add<Turntable>();
};

struct Turn {
    const char* name;
    float degreesPerSecond, seconds, frame, expected;  // the heading reached, from 0
};

class TurntableTurns : public TurntableTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(TurntableTurns, ByItsRateOfGameTime) {
    const Turn& c = GetParam();
    turntable.degreesPerSecond = c.degreesPerSecond;
    run(c.seconds, c.frame);
    EXPECT_NEAR(turnBetween(c.expected, headingDegrees(model)), 0.f, 0.05f);
    EXPECT_NEAR(model.transform().up().y, 1.f, 1e-5f) << "upright";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurntableTurns,
    ::testing::Values(Turn{"FiveSecondsAtTheShopsRate", 18.f, 5.f, 0.02f, 90.f},
                      Turn{"TheSameAtTenFramesASecond", 18.f, 5.f, 0.1f, 90.f},
                      Turn{"TheSameAtAHundredFramesASecond", 18.f, 5.f, 0.01f, 90.f},
                      Turn{"ANegativeRateTurnsTheOtherWay", -18.f, 5.f, 0.02f, -90.f},
                      Turn{"PastHalfATurnItGoesOnRound", 90.f, 3.f, 0.02f, -90.f},
                      Turn{"ManyTurnsLeaveNoDrift", 90.f, 100.f, 1.f / 60.f, 0.f},
                      Turn{"ARateOfZeroHolds", 0.f, 5.f, 0.02f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurntableTest, TurnsSteadilyFrameByFrame) {
    // No frame jumps back or skips ahead: a quarter turn in five seconds is 0.36° a frame.
    float before = headingDegrees(model);
    for (int i = 0; i < 250; ++i) {
        world.frame(0.02f);
        const float now = headingDegrees(model);
        ASSERT_NEAR(turnBetween(before, now), 0.36f, 1e-3f) << "frame " << i;
        before = now;
    }
}

TEST_F(TurntableTest, APausedGameHoldsIt) {
    run(1.f, 0.02f);
    const float before = headingDegrees(model);
    world.clock().setTimeScale(0.f);
    run(2.f, 0.02f);
    EXPECT_FLOAT_EQ(headingDegrees(model), before);
    world.clock().setTimeScale(1.f);
    run(1.f, 0.02f);
    EXPECT_NEAR(turnBetween(before, headingDegrees(model)), 18.f, 0.05f) << "and goes on after";
}

TEST_F(TurntableTest, AHiddenModelStopsAndGoesOnFromWhereItStood) {
    run(1.f, 0.02f);
    const float before = headingDegrees(model);
    model.setActive(false);  // its screen is left
    run(2.f, 0.02f);
    EXPECT_FLOAT_EQ(headingDegrees(model), before);
    model.setActive(true);
    run(1.f, 0.02f);
    EXPECT_NEAR(turnBetween(before, headingDegrees(model)), 18.f, 0.05f);
}

TEST_F(TurntableTest, UnderATiltedParentItTurnsAboutTheWorldsUp) {
    Object& stand = world.create("Stand");
    stand.transform().setRotation(eulerDegrees(Vec3(30.f, 0.f, 0.f)));
    Object& shown = world.create("Shown", &stand);
    shown.add<Turntable>().degreesPerSecond = 90.f;
    world.awaken(stand);
    const Vec3 forward = shown.transform().forward();
    for (int i = 0; i < 100; ++i) {
        world.frame(0.02f);
        // Turning about the world's up keeps every axis at its height.
        ASSERT_NEAR(shown.transform().forward().y, forward.y, 1e-4f) << "frame " << i;
    }
    EXPECT_GT(glm::distance(shown.transform().forward(), forward), 1.f) << "it did turn";
}

}  // namespace
}  // namespace stripes::test

// The virtual axes: keys ease the value toward the held direction and back, a reversal snaps
// through zero, and scripts can set a value directly.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace stripes::test {
namespace {

class Axes : public ::testing::Test {
  protected:
    // Runs one frame before reading, because fed keys and axis easing take effect when the world
    // advances. The default dt of 0.1 s turns a rate of 3 per second into steps of 0.3.
    float frameAndRead(const char* axis, float dt = 0.1f) {
        world.frame(dt);
        return input.axis(axis);
    }

    // Declared before input, which is constructed from it, so the world exists first and is
    // destroyed last.
    World world;
    Input input{world};
};

// One row of the parameter table: sign is the direction in which the key drives the axis, and
// every expected value is multiplied by it.
struct AxisKey {
    const char* axis;
    Key key;
    float sign;
};

class EachAxisKey : public Axes, public ::testing::WithParamInterface<AxisKey> {};

TEST_P(EachAxisKey, RisesAtThreePerSecondAndFallsBackAtSixPerSecond) {
    const AxisKey& p = GetParam();
    input.feedKey(p.key, true);
    EXPECT_FLOAT_EQ(frameAndRead(p.axis), 0.3f * p.sign);
    EXPECT_FLOAT_EQ(frameAndRead(p.axis), 0.6f * p.sign);
    EXPECT_FLOAT_EQ(frameAndRead(p.axis), 0.9f * p.sign);
    // A full step from 0.9 would reach 1.2, so this frame shows the clamp at 1.
    EXPECT_FLOAT_EQ(frameAndRead(p.axis), 1.0f * p.sign) << "never past full";
    EXPECT_FLOAT_EQ(frameAndRead(p.axis), 1.0f * p.sign);

    input.feedKey(p.key, false);
    EXPECT_FLOAT_EQ(frameAndRead(p.axis), 0.4f * p.sign);
    // Half a frame falls by 6 * 0.05 = 0.3, from 0.4 to 0.1. The small remainder sets up the next
    // check, where a whole step of 0.6 would cross zero if the fall were not stopped there.
    EXPECT_NEAR(frameAndRead(p.axis, 0.05f), 0.1f * p.sign, 1e-6);
    EXPECT_EQ(frameAndRead(p.axis), 0.f) << "rests exactly at zero";
}

INSTANTIATE_TEST_SUITE_P(
    WasdAndArrows, EachAxisKey,
    ::testing::Values(AxisKey{"Horizontal", Key::D, 1.f}, AxisKey{"Horizontal", Key::A, -1.f},
                      AxisKey{"Horizontal", Key::Right, 1.f},
                      AxisKey{"Horizontal", Key::Left, -1.f}, AxisKey{"Vertical", Key::W, 1.f},
                      AxisKey{"Vertical", Key::S, -1.f}, AxisKey{"Vertical", Key::Up, 1.f},
                      AxisKey{"Vertical", Key::Down, -1.f}));

TEST_F(Axes, AReversalSnapsThroughZero) {
    input.feedKey(Key::D, true);
    frameAndRead("Horizontal");
    frameAndRead("Horizontal");  // 0.6
    // The release and the opposite press are fed without a frame between them, so a single update
    // sees the reversal. Easing on from 0.6 would not reach -0.3 in one step.
    input.feedKey(Key::D, false);
    input.feedKey(Key::A, true);
    EXPECT_FLOAT_EQ(frameAndRead("Horizontal"), -0.3f)
        << "the new direction starts from zero, not from 0.6";
}

TEST_F(Axes, OppositeKeysTogetherCancel) {
    input.feedKey(Key::W, true);
    input.feedKey(Key::S, true);
    EXPECT_EQ(frameAndRead("Vertical"), 0.f);
}

TEST_F(Axes, TheTwoAxesAreIndependent) {
    input.feedKey(Key::W, true);
    EXPECT_FLOAT_EQ(frameAndRead("Vertical"), 0.3f);
    EXPECT_EQ(input.axis("Horizontal"), 0.f);
}

TEST_F(Axes, SmoothingFollowsRealTimeSoItSettlesWhilePaused) {
    // With a time scale of 0 the game clock stands still, yet the axis must still gain 3 * 0.1 =
    // 0.3 from the unscaled frame time.
    world.clock().setTimeScale(0.f);
    input.feedKey(Key::D, true);
    EXPECT_FLOAT_EQ(frameAndRead("Horizontal"), 0.3f);
}

TEST_F(Axes, AnOverrideSetsTheValueDirectlyUntilCleared) {
    input.setAxis("Horizontal", 0.42f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.42f) << "at once, no smoothing";
    input.feedKey(Key::A, true);
    EXPECT_FLOAT_EQ(frameAndRead("Horizontal"), 0.42f) << "keys do not move an overridden axis";

    input.setAxis("Vertical", -3.f);
    EXPECT_EQ(input.axis("Vertical"), -1.f) << "clamped to the axis range";

    input.clearAxis("Horizontal");
    // Checks the sign alone: A pulls the axis negative once the override is gone, whatever size
    // the first step has.
    EXPECT_LT(frameAndRead("Horizontal"), 0.f) << "the held key drives it again";
}

TEST_F(Axes, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
    // Created before the first lookup so that it catches the warning; the two later reads and the
    // setAxis() call must add no further line.
    LogCapture log;
    EXPECT_EQ(input.axis("Mouse X"), 0.f);
    EXPECT_EQ(input.axis("Mouse X"), 0.f);
    input.setAxis("Mouse X", 1.f);
    EXPECT_EQ(input.axis("Mouse X"), 0.f);
    // An ASSERT, since the next line indexes the first entry and must not run on an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.containsPart("\"Mouse X\""));
}

}  // namespace
}  // namespace stripes::test

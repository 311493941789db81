// Game time: the time scale, the frame's delta and the bound on a single frame.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace stripes {
namespace {

// One frame on a new clock: the scale and real length that go in, and the two deltas that must
// come out.
struct Frame {
    const char* name;
    float timeScale;
    float real;
    float delta;     // expected game delta
    float unscaled;  // expected real delta
};

class ClockFrame : public ::testing::TestWithParam<Frame> {};

TEST_P(ClockFrame, DeltaFollowsTheTimeScale) {
    const Frame& f = GetParam();
    Clock clock;
    clock.setTimeScale(f.timeScale);
    clock.beginFrame(f.real);
    EXPECT_FLOAT_EQ(clock.deltaTime(), f.delta);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), f.unscaled);
    // A new clock starts from zero, so after one frame each total equals that frame's delta.
    EXPECT_DOUBLE_EQ(clock.time(), double(clock.deltaTime()));
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), double(clock.unscaledDeltaTime()));
    EXPECT_EQ(clock.frameCount(), 1);
}

// The scale touches only the game delta: at 0.5 a real 0.1 s gives 0.05 and 0.1. The bound and the
// floor at zero apply to both deltas, so a 5 s stall also adds just kMaxFrameDelta to real time.
INSTANTIATE_TEST_SUITE_P(
    Frames, ClockFrame,
    ::testing::Values(Frame{"normal", 1.f, 0.02f, 0.02f, 0.02f},
                      Frame{"half", 0.5f, 0.1f, 0.05f, 0.1f},
                      Frame{"double", 2.f, 0.1f, 0.2f, 0.1f}, Frame{"paused", 0.f, 0.1f, 0.f, 0.1f},
                      Frame{"negative_scale_is_a_pause", -1.f, 0.1f, 0.f, 0.1f},
                      Frame{"a_stall_counts_for_the_bound", 1.f, 5.f, Clock::kMaxFrameDelta,
                            Clock::kMaxFrameDelta},
                      Frame{"time_never_runs_back", 1.f, -0.5f, 0.f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clock, GameTimeStandsStillWhilePausedAndRealTimeGoesOn) {
    Clock clock;
    for (int i = 0; i < 10; ++i)
        clock.beginFrame(0.1f);
    clock.setTimeScale(0.f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(clock.beginFrame(0.1f), 0);
    // Ten frames of 0.1 s bring both totals to 1.0; the ten paused ones add another 1.0 to real
    // time alone.
    EXPECT_NEAR(clock.time(), 1.0, 1e-5);
    EXPECT_NEAR(clock.unscaledTime(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.f);
    EXPECT_EQ(clock.frameCount(), 20);
}

TEST(Clock, TheStepBoundCoversOneBoundedFrame) {
    // With fewer steps allowed, the longest frame at normal scale could not be covered by fixed
    // steps.
    EXPECT_GE(Clock::kMaxStepsPerFrame * Clock::kFixedStep, Clock::kMaxFrameDelta);
    EXPECT_FLOAT_EQ(Clock::kFixedStep, 0.02f);
}

}  // namespace
}  // namespace stripes

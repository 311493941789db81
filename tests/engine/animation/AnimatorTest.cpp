// The animator: one-shot and held triggers over locomotion, and the locomotion clip chosen from
// the motor's parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

TEST_F(AnimationWorld, OneShotTriggerPlaysItsClipOnceThenHandsBackToLocomotion) {
    Animator& a = animator();
    frames(5);
    ASSERT_EQ(a.currentClip(), "Idle");

    // Setting a trigger only records it; the clip changes in the next frame, which is why the
    // trigger still reads as set on the following line.
    a.setTrigger("JumpAttack");
    EXPECT_TRUE(a.isTriggerSet("JumpAttack"));
    frames(1);  // frame 6
    EXPECT_EQ(a.currentClip(), "Attack");
    EXPECT_FALSE(a.isTriggerSet("JumpAttack")) << "consumed when its clip starts";
    EXPECT_EQ(a.playingOneShot(), "JumpAttack");

    frames(100);
    // The clip started in frame 6 and reached its end, 0.9 s, in frame 50.
    EXPECT_THAT(framesOf(listener(a), "EndOfAttack"), ElementsAre(50));
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_TRUE(a.playingOneShot().empty());
}

// The first pass takes frames 1 to 45 and the second 46 to 90. The trigger is set again at frame
// 20 and waits; at frame 40 the clip is 0.8 s into its first pass and the trigger still unused.
TEST_F(AnimationWorld, OneShotSetAgainWhilePlayingRunsOnceMoreAfterIt) {
    Animator& a = animator();
    a.setTrigger("JumpAttack");
    frames(20);
    a.setTrigger("JumpAttack");
    frames(20);
    EXPECT_EQ(a.currentClip(), "Attack") << "the first pass is not cut short";
    EXPECT_TRUE(a.isTriggerSet("JumpAttack"));
    frames(100);
    EXPECT_THAT(framesOf(listener(a), "EndOfAttack"), ElementsAre(45, 90));
    EXPECT_EQ(a.currentClip(), "Idle");
}

TEST_F(AnimationWorld, HeldTriggerPlaysItsClipUntilReset) {
    Animator& a = animator();
    a.setFloat("Forward", 1.f);
    a.setTrigger("Swimming");
    // Set again on every physics step inside the water; the clip goes on looping.
    for (int i = 0; i < 150; ++i) {
        a.setTrigger("Swimming");
        frames(1);
    }
    EXPECT_EQ(a.currentClip(), "Swim");
    // 150 frames are 3.0 s. Swim lasts 1.2 s, so two whole laps are taken off and 0.6 s remains;
    // restarting on each setTrigger would leave it near 0.
    EXPECT_NEAR(a.time(), 3.0 - 2 * 1.2, 1e-5);
    EXPECT_TRUE(a.isTriggerSet("Swimming")) << "a held trigger is not consumed";

    // The trigger is cleared at once, but the clip changes only in the next frame. Run follows
    // because Forward has been 1 all along.
    a.resetTrigger("Swimming");
    EXPECT_FALSE(a.isTriggerSet("Swimming"));
    frames(1);
    EXPECT_EQ(a.currentClip(), "Run");
}

TEST_F(AnimationWorld, OneShotWhileHeldReturnsToTheHeldClip) {
    Animator& a = animator();
    a.setTrigger("Swimming");
    frames(10);
    a.setTrigger("JumpAttack");
    frames(1);
    EXPECT_EQ(a.currentClip(), "Attack");
    // With the frame before, the attack has had 61 frames, or 1.22 s, which is past its 0.9 s end.
    // Swimming was never reset, so Swim takes over again instead of a locomotion clip.
    frames(60);
    EXPECT_EQ(framesOf(listener(a), "EndOfAttack").size(), 1u) << "the attack still ends";
    EXPECT_EQ(a.currentClip(), "Swim");
}

// One row of the locomotion table: the parameters a motor would set and the clip they must lead
// to. The name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
struct Gait {
    const char* name;
    float forward;
    bool crouch;
    bool onGround;
    const char* clip;
};

// Joins the fixture with the rows, so that each row runs in a fresh world.
class LocomotionChoice : public AnimationWorld, public ::testing::WithParamInterface<Gait> {};

TEST_P(LocomotionChoice, ChoosesTheClipForTheMotorsParameters) {
    const Gait& g = GetParam();
    Animator& a = animator();
    a.setFloat("Forward", g.forward);
    // Turning is the same in all the rows and must not affect the choice.
    a.setFloat("Turn", 0.5f);
    a.setBool("Crouch", g.crouch);
    a.setBool("OnGround", g.onGround);
    frames(1);
    EXPECT_EQ(a.currentClip(), g.clip);
}

// The rows sit on both sides of each threshold: 0.09 is still Idle and 0.1 already Walk, 0.5 is
// still Walk and 0.6 already Run. The size of Forward counts, not its sign, so -0.8 runs.
// Crouching wins over speed, and being off the ground wins over crouching.
INSTANTIATE_TEST_SUITE_P(Thresholds, LocomotionChoice,
                         ::testing::Values(Gait{"still", 0.f, false, true, "Idle"},
                                           Gait{"creeping", 0.09f, false, true, "Idle"},
                                           Gait{"walking", 0.1f, false, true, "Walk"},
                                           Gait{"walking_with_shift", 0.5f, false, true, "Walk"},
                                           Gait{"running", 0.6f, false, true, "Run"},
                                           Gait{"full_stick", 1.f, false, true, "Run"},
                                           Gait{"backwards", -0.8f, false, true, "Run"},
                                           Gait{"crouching", 1.f, true, true, "Crouch"},
                                           Gait{"airborne", 1.f, false, false, "Jump"},
                                           Gait{"airborne_crouched", 0.f, true, false, "Jump"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both 0.3 and 0.5 choose Walk, so the change of speed must not restart it: 20 frames give 0.4 s.
// The normalized time is also 0.4 because Walk lasts 1 s.
TEST_F(AnimationWorld, SameLocomotionClipGoesOnAsTheParametersChange) {
    Animator& a = animator();
    a.setFloat("Forward", 0.3f);
    frames(10);
    a.setFloat("Forward", 0.5f);
    frames(10);
    EXPECT_EQ(a.currentClip(), "Walk");
    EXPECT_NEAR(a.time(), 0.4, 1e-5);
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-5);
}

TEST_F(AnimationWorld, UnknownTriggerWarnsOnceAndIsIgnored) {
    Animator& a = animator("tiger");
    a.setTrigger("Fly");
    a.setTrigger("Fly");
    EXPECT_FALSE(a.isTriggerSet("Fly"));
    frames(2);
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_EQ(
        warnings("animator on \"tiger\": no trigger \"Fly\" in controller \"fixtureAnimator\""), 1);
}

// With no controller there is no list of triggers to check against, so the name is kept as given.
TEST(AnimatorAlone, WithoutTheModuleKeepsItsTriggers) {
    World world;
    Object& o = world.create("tiger");
    auto& a = o.add<Animator>();
    world.awaken(o);
    a.setTrigger("Swimming");
    a.setBool("Crouch", true);
    world.frame(0.02f);
    EXPECT_TRUE(a.isTriggerSet("Swimming"));
    EXPECT_TRUE(a.getBool("Crouch"));
    // OnGround was never set here: it starts out true, so that an animator without a motor does
    // not count as airborne.
    EXPECT_TRUE(a.getBool("OnGround"));
    a.resetTrigger("Swimming");
    EXPECT_FALSE(a.isTriggerSet("Swimming"));
}

}  // namespace
}  // namespace stripes::test

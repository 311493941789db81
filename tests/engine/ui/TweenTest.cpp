// Tweens: the easing curves, the move over game time, the completion by name, and tweens
// that are replaced, cancelled or whose object goes away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the easing function directly, then moves real objects through the tween system one
// simulated frame at a time. The fixture parks a panel at x = -1000 with a behaviour that writes
// completions into the shared journal. A test starts a move, steps the world and reads back
// position, journal and the number of running tweens. With a one-second linear move to the origin
// each 0.05 s frame covers 50 units, which is where most expected positions come from.
TEST(EaseCurve, InOutBackStartsAwayOvershootsAndSettlesExactly) {
    const struct {
        float t, eased;
    } cases[] = {
        {0.f, 0.f},   {0.25f, -0.0996818f},  // moving away from the target
        {0.5f, 0.5f}, {0.75f, 1.0996818f},   // past the target
        {1.f, 1.f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(ease(Ease::InOutBack, c.t), c.eased, 1e-6) << c.t;
    // The loop's 1e-6 tolerance would let a tiny offset through. The ends are compared exactly
    // because a finished move is expected to land on its target with no remainder.
    EXPECT_EQ(ease(Ease::InOutBack, 1.f), 1.f) << "exactly, not nearly";
    EXPECT_EQ(ease(Ease::InOutBack, 0.f), 0.f);
}

TEST(EaseCurve, LinearIsTheElapsedFraction) {
    for (float t : {0.f, 0.3f, 1.f})
        EXPECT_EQ(ease(Ease::Linear, t), t);
}

class Tweens : public UiWorld {
  protected:
    // The receiver has to be attached first: it also sets the journal pointer, which the behaviour
    // dereferences without a check when a completion reaches it.
    Tweens() {
        receiver(panel);
        world.awaken(panel);
        panel.transform().setLocalPosition({-1000, 0, 0});
    }
    float x() const { return panel.transform().localPosition().x; }
    // Twenty of these frames make one second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame(0.05f);
    }

    Object& panel = world.create("Panel");
};

TEST_F(Tweens, SlidesAlongTheCurveOverGameTimeThenCallsTheCompletionOnce) {
    // The start is -1000 and the distance 1000, so x is -1000 + 1000 * eased. At a quarter,
    // -0.0996818 gives -1099.68; at three quarters, 1.0996818 gives 99.68.
    tweens.moveLocal(panel, {0, 0, 0}, 1.f, Ease::InOutBack, "tweenComplete");
    frames(5);  // a quarter of the way
    EXPECT_NEAR(x(), -1099.68f, 1e-2) << "first a little further away";
    frames(10);  // three quarters
    EXPECT_NEAR(x(), 99.68f, 1e-2) << "then past the target";
    frames(4);
    EXPECT_THAT(journal, IsEmpty()) << "not before the full second";
    frames(1);
    EXPECT_EQ(panel.transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_THAT(journal, ElementsAre("tweenComplete"));
    frames(20);
    EXPECT_THAT(journal, ElementsAre("tweenComplete")) << "once";
    EXPECT_EQ(tweens.running(), 0u);
}

// Whether an object is moving is asked of that object alone.
TEST_F(Tweens, OnlyTheObjectMovingIsTweening) {
    Object& idle = world.create("Idle");
    tweens.moveLocal(panel, {0, 0, 0}, 1.f, Ease::Linear);
    EXPECT_TRUE(tweens.isTweening(panel));
    EXPECT_FALSE(tweens.isTweening(idle));
    frames(20);
    EXPECT_FALSE(tweens.isTweening(panel));
}

// Frames that add up to the tween's time exactly end it on the last of them.
TEST_F(Tweens, EndsOnTheFrameItsTimeRunsOut) {
    tweens.moveLocal(panel, {0, 0, 0}, 0.5f, Ease::Linear, "tweenComplete");
    // 0.125 and its multiples are exact in binary, so four frames sum to exactly 0.5 and rounding
    // cannot push the end to a fifth frame.
    for (int i = 0; i < 4; ++i)
        frame(0.125f);
    EXPECT_EQ(x(), 0.f);
    EXPECT_THAT(journal, ElementsAre("tweenComplete"));
}

TEST_F(Tweens, APausedClockHoldsTheTween) {
    tweens.moveLocal(panel, {0, 0, 0}, 1.f, Ease::Linear);
    frames(4);
    world.clock().setTimeScale(0.f);
    // Forty frames would be two seconds on a running clock. The move stays at its 0.2 s mark,
    // -800, and the 16 frames after the pause supply the missing 0.8 s.
    frames(40);
    EXPECT_NEAR(x(), -800.f, 1e-2);
    world.clock().setTimeScale(1.f);
    frames(16);
    EXPECT_EQ(x(), 0.f);
}

TEST_F(Tweens, ANewTweenOnTheSameObjectReplacesTheOld) {
    tweens.moveLocal(panel, {0, 0, 0}, 1.f, Ease::Linear, "tweenComplete");
    frames(10);
    // Starts from x = -500, where ten frames left the panel. This move names no completion, so a
    // journal entry could only come from the replaced one.
    tweens.moveLocal(panel, {-500, 100, 0}, 1.f, Ease::Linear);
    EXPECT_EQ(tweens.running(), 1u);
    frames(30);
    EXPECT_EQ(panel.transform().localPosition(), Vec3(-500, 100, 0));
    EXPECT_THAT(journal, IsEmpty()) << "the replaced tween never completes";
}

TEST_F(Tweens, ACancelledTweenStaysWhereItWas) {
    tweens.moveLocal(panel, {0, 0, 0}, 1.f, Ease::Linear, "tweenComplete");
    frames(10);
    tweens.cancel(panel);
    // Long enough for the move to have finished had it still been running.
    frames(30);
    EXPECT_NEAR(x(), -500.f, 1e-2);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Tweens, EndsSilentlyWhenItsObjectIsDestroyedOrHidden) {
    Object& other = world.create("Other");
    receiver(other);
    world.awaken(other);
    tweens.moveLocal(panel, {0, 0, 0}, 1.f, Ease::Linear, "tweenComplete");
    tweens.moveLocal(other, {5, 0, 0}, 1.f, Ease::Linear, "tweenComplete");
    frames(2);
    world.destroy(panel);
    // Both receivers share one journal, so the single empty check below covers the destroyed
    // object and the hidden one.
    other.setActive(false);
    frames(30);
    EXPECT_EQ(tweens.running(), 0u);
    EXPECT_THAT(journal, IsEmpty());
    other.setActive(true);
    frames(30);
    EXPECT_LT(other.transform().localPosition().x, 5.f) << "not resumed when shown again";
}

TEST_F(Tweens, ACompletionNoBehaviourHasWarnsWhenTheTweenEnds) {
    LogCapture log;
    // The receiver registers "tweenComplete", without the final d, so this name finds nothing.
    tweens.moveLocal(panel, {0, 0, 0}, 0.1f, Ease::InOutBack, "tweenCompleted");
    frames(10);
    EXPECT_EQ(x(), 0.f) << "the move itself still happens";
    EXPECT_EQ(log.count("tween on \"Panel\": completion \"tweenCompleted\" reaches no operation"),
              1);
    EXPECT_THAT(journal, IsEmpty());

    log.clear();
    tweens.moveLocal(panel, {-5, 0, 0}, 0.1f, Ease::Linear);  // none asked for
    frames(10);
    EXPECT_EQ(x(), -5.f);
    EXPECT_THAT(log.texts(), IsEmpty());
}

TEST_F(Tweens, MovingAUiObjectMovesItsRectangle) {
    UiRect& r = rect("Bar", {0, 0}, {100, 100});
    const Vec2 before = r.screenRect().centre();
    // The bar starts at anchored position (0, 0), so the distance moved is also its final anchored
    // y.
    tweens.moveLocal(r.object(), {0, 1000, 0}, 0.5f, Ease::Linear);
    frames(10);
    EXPECT_NEAR(r.screenRect().centre().y - before.y, 1000.f, 1e-2);
    EXPECT_NEAR(r.anchoredPosition.y, 1000.f, 1e-2);
}

}  // namespace
}  // namespace stripes::test

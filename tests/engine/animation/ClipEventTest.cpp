// Clip events: the frame they fire in, once per pass, every pass of a looping clip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/animation/AnimationWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

struct FrameLength {
    const char* name;
    float dt;
    long crossing;  // the first frame whose clip time reaches 0.9 s
};

class EndEventFrame : public AnimationWorld, public ::testing::WithParamInterface<FrameLength> {};

TEST_P(EndEventFrame, FiresInTheFrameThatCrossesItsTimeAndOnlyOnce) {
    AnimationPlayer& p = player();
    p.play("Attack");  // 0.9 s, "EndOfAttack" at 0.9
    frames(int(std::ceil(3.f / GetParam().dt)), GetParam().dt);

    EXPECT_THAT(framesOf(listener(p), "EndOfAttack"), ElementsAre(GetParam().crossing));
    EXPECT_FALSE(p.isPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_EQ(p.currentClip(), "Attack") << "and stays on its last pose";
    EXPECT_DOUBLE_EQ(p.time(), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Frames, EndEventFrame,
                         ::testing::Values(FrameLength{"fixed_step", 0.02f, 45},
                                           FrameLength{"tenth", 0.1f, 9},
                                           FrameLength{"thirty_hz", 1.f / 30.f, 27},
                                           FrameLength{"uneven", 0.07f, 13},
                                           FrameLength{"longest", 0.25f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationWorld, LoopingClipFiresItsEventsOnEveryPass) {
    // "Stride": 0.5 s looping, FootDown at 0, FootUp at 0.25, Lap at 0.5.
    AnimationPlayer& p = player();
    p.play("Stride");
    frames(100);  // 2 s: four passes, the fifth just begun

    const Listener& l = listener(p);
    EXPECT_THAT(framesOf(l, "FootDown"), ElementsAre(1, 25, 50, 75, 100));
    EXPECT_THAT(framesOf(l, "FootUp"), ElementsAre(13, 38, 63, 88));
    EXPECT_THAT(framesOf(l, "Lap"), ElementsAre(25, 50, 75, 100));
    // Where a pass ends and the next begins, the end comes first.
    EXPECT_EQ(l.heard[2], "Lap@25");
    EXPECT_EQ(l.heard[3], "FootDown@25");
    EXPECT_TRUE(p.isPlaying("Stride"));
}

TEST_F(AnimationWorld, FrameLongerThanAPassFiresEveryPassItCovers) {
    AnimationPlayer& p = player();
    p.play("Stride");
    world.clock().setTimeScale(4.f);  // 0.25 s frames count for 1 s of game time
    frames(2, 0.25f);
    EXPECT_EQ(framesOf(listener(p), "Lap").size(), 4u);
    EXPECT_EQ(framesOf(listener(p), "FootUp").size(), 4u);
}

TEST_F(AnimationWorld, EventsReachEveryBehaviourOfTheObjectThatHasTheOperation) {
    AnimationPlayer& p = player();
    Listener& second = p.object().add<Listener>();
    p.play("Attack");
    frames(50);
    EXPECT_EQ(framesOf(listener(p), "EndOfAttack").size(), 1u);
    EXPECT_EQ(framesOf(second, "EndOfAttack").size(), 1u);
}

TEST_F(AnimationWorld, HandlerThatPlaysAnotherClipEndsTheOldClipsEvents) {
    // "Swap": PlayIdle at 0.3 (which plays "Idle"), EndOfAttack at 0.4; one frame covers both.
    AnimationPlayer& p = player();
    p.play("Swap");
    frames(2, 0.25f);
    EXPECT_THAT(listener(p).heard, ElementsAre("PlayIdle@2"));
    EXPECT_TRUE(p.isPlaying("Idle"));
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
}

TEST_F(AnimationWorld, PausedGameTimeHoldsClipsAndTheirEvents) {
    AnimationPlayer& p = player();
    p.play("Attack");
    frames(20);
    const double before = p.time();
    world.clock().setTimeScale(0.f);
    frames(100);
    EXPECT_DOUBLE_EQ(p.time(), before);
    EXPECT_TRUE(listener(p).heard.empty());
    world.clock().setTimeScale(1.f);
    frames(30);
    EXPECT_EQ(framesOf(listener(p), "EndOfAttack").size(), 1u);
}

TEST_F(AnimationWorld, EventNoBehaviourHasWarnsOnceAndPlayGoesOn) {
    Object& o = world.create("bare");
    auto& p = o.add<AnimationPlayer>();
    p.setTable(animation.table("fixture"));
    world.awaken(o);
    p.play("Stride");
    frames(60);
    EXPECT_EQ(warnings("animation on \"bare\": event \"Lap\" reaches no operation"), 1);
    EXPECT_TRUE(p.isPlaying("Stride"));
}

}  // namespace
}  // namespace stripes::test

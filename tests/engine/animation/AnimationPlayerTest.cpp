// Playing clips by name: what a request does to the clip that is playing, names the table
// lacks, enabling and disabling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationWorld.h"

namespace stripes::test {
namespace {

// At the default 0.02 s a frame, 10 frames give 0.2 s and the 5 frames with repeated requests
// bring it to 0.3 s. If a repeated request restarted the clip, the time would never get past one
// frame's 0.02 s.
TEST_F(AnimationWorld, RequestForThePlayingClipKeepsItsTime) {
    AnimationPlayer& p = player();
    p.play("Idle");
    frames(10);
    EXPECT_NEAR(p.time(), 0.2, 1e-6);
    // The animals ask for their state's clip every frame.
    for (int i = 0; i < 5; ++i) {
        p.play("Idle");
        frames(1);
    }
    EXPECT_NEAR(p.time(), 0.3, 1e-6);
    EXPECT_TRUE(p.isPlaying("Idle"));
}

// Idle has reached 0.2 s when Walk is asked for. The second switch shows that this place is not
// remembered, so Idle begins at 0 again.
TEST_F(AnimationWorld, OtherClipStartsFromItsBeginning) {
    AnimationPlayer& p = player();
    p.play("Idle");
    frames(10);
    p.play("Walk");
    EXPECT_TRUE(p.isPlaying("Walk"));
    EXPECT_FALSE(p.isPlaying("Idle"));
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
    p.play("Idle");
    EXPECT_DOUBLE_EQ(p.time(), 0.0) << "going back starts over too";
}

// 60 frames are 1.2 s, longer than the 0.9 s of Attack, so each request plays to its end and sends
// EndOfAttack once.
TEST_F(AnimationWorld, RequestAfterAClipEndedPlaysItAgain) {
    AnimationPlayer& p = player();
    p.play("Attack");
    frames(60);
    ASSERT_FALSE(p.isPlaying());
    p.play("Attack");
    EXPECT_TRUE(p.isPlaying("Attack"));
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
    frames(60);
    EXPECT_EQ(framesOf(listener(p), "EndOfAttack").size(), 2u);
}

TEST_F(AnimationWorld, StopHoldsThePoseAndSilencesEvents) {
    AnimationPlayer& p = player();
    p.play("Attack");
    // 20 frames reach 0.4 s, short of the event at the end of the clip. The 60 frames after the
    // stop would carry it past that event if time still ran.
    frames(20);
    p.stop();
    frames(60);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.4, 1e-6);
    EXPECT_TRUE(listener(p).heard.empty());
}

TEST_F(AnimationWorld, UnknownClipNameWarnsOncePerNameAndLeavesThePlayingClip) {
    AnimationPlayer& p = player("bear");
    p.play("Walk");
    frames(5);
    for (int i = 0; i < 3; ++i) {
        p.play("Dance");
        p.play("Sleep");
        frames(1);
    }
    // Each name was asked for three times. The count is kept by name, so the warning for Dance
    // does not swallow the one for Sleep.
    EXPECT_EQ(warnings("animation on \"bear\": no clip \"Dance\" in table \"fixture\""), 1);
    EXPECT_EQ(warnings("animation on \"bear\": no clip \"Sleep\" in table \"fixture\""), 1);
    EXPECT_TRUE(p.isPlaying("Walk"));
    // The 5 frames before and the 3 within the loop make 0.16 s, so the failed requests cost Walk
    // no time.
    EXPECT_NEAR(p.time(), 0.16, 1e-6);
    EXPECT_FALSE(p.hasClip("Dance"));
    EXPECT_TRUE(p.hasClip("Walk"));
}

TEST_F(AnimationWorld, DisabledPlayerHoldsItsPlaceUntilEnabledAgain) {
    AnimationPlayer& p = player();
    p.play("Idle");
    frames(10);
    p.setEnabled(false);
    frames(10);
    // The 10 frames spent disabled add nothing; after enabling, another 10 lead from 0.2 s to 0.4
    // s, with no jump to catch up.
    EXPECT_NEAR(p.time(), 0.2, 1e-6);
    p.setEnabled(true);
    frames(10);
    EXPECT_NEAR(p.time(), 0.4, 1e-6);
}

TEST_F(AnimationWorld, DefaultClipPlaysWhenEnabledIfAutomatic) {
    for (bool automatic : {true, false}) {
        Object& o = world.create(automatic ? "auto" : "manual");
        auto& p = o.add<AnimationPlayer>();
        p.setTable(animation.table("fixture"));
        p.defaultClip = "Walk";
        p.playAutomatically = automatic;
        // The table, the default clip and the flag must be set before this call, because waking
        // the object is what first enables the player.
        world.awaken(o);
        EXPECT_EQ(p.isPlaying("Walk"), automatic);
        o.setActive(false);
        // Stopping while inactive leaves nothing playing, so Walk can only come from the enabling
        // that follows.
        p.stop();
        o.setActive(true);
        EXPECT_EQ(p.isPlaying("Walk"), automatic) << "on every enable";
    }
}

// This world has no AnimationSystem and the player no table. Requests are still recorded and
// answered by name, but nothing moves the time on, so it stays at 0 after a frame of 0.1 s.
TEST(AnimationPlayerAlone, WithoutTheModuleKeepsItsState) {
    World world;
    Object& o = world.create("menu");
    auto& p = o.add<AnimationPlayer>();
    world.awaken(o);
    p.play("SettingsAnim");
    world.frame(0.1f);
    EXPECT_TRUE(p.isPlaying("SettingsAnim"));
    EXPECT_EQ(p.currentClip(), "SettingsAnim");
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
    p.play("SettingAnimClosed");
    EXPECT_TRUE(p.isPlaying("SettingAnimClosed"));
    p.stop();
    EXPECT_FALSE(p.isPlaying());
}

}  // namespace
}  // namespace stripes::test

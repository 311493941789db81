// A source's own clip and its one-shots: timing on wall time, restart, loop, stop, and the
// state a source keeps without the audio module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioWorld.h"

namespace stripes::test {
namespace {

// Drives an AudioSource through play, stop, loop, clip and volume changes and reads the result
// from both ends: the source's own state and the voices of the silent mixer. Frames of 0.02 s
// advance the sound, so end times are counted in frames. The source's own clip and its one-shots
// are kept apart, and playing the own clip again replaces its voice. The last test does without
// the AudioSystem and checks what the source remembers by itself.
class WallTime : public AudioWorld, public ::testing::WithParamInterface<float> {};

// Five frames make 0.1 s of wall time. In game time the clip would have played for 0.05 s at scale
// 0.5 and would not end at scale 0.
TEST_P(WallTime, ClipEndsAfterItsLengthWhateverTheTimeScale) {
    world.clock().setTimeScale(GetParam());
    AudioSource& s = source("beep");  // 0.1 s
    s.play();
    frames(4);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying()) << "a sound card plays on through a pause";
    EXPECT_TRUE(mixer().voices().empty());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, WallTime, ::testing::Values(1.f, 0.f, 0.5f));

TEST_F(AudioWorld, PlayStartsTheClipAgainFromItsBeginning) {
    AudioSource& s = source("beep");
    s.play();
    frames(3);
    s.play();  // at 0.06 s: now sounds until 0.16 s
    EXPECT_EQ(mixer().sounding("beep"), 1) << "the first play was cut off";
    // Seven frames in all make 0.14 s, past the 0.1 s at which the first play would have ended;
    // the eighth reaches 0.16 s.
    frames(4);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().plays("beep"), 2);
}

// No frames run here, so the 1 s shots cannot expire and the counts change through calls alone.
TEST_F(AudioWorld, OneShotsOverlapAndLeaveTheOwnClipAlone) {
    AudioSource& s = source("beep");
    const AudioClipRef shot = audio.clip("shot");
    s.playOneShot(shot);
    s.playOneShot(shot);
    EXPECT_FALSE(s.isPlaying()) << "a one-shot is not the source's own clip";
    s.play();
    s.playOneShot(shot);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(mixer().sounding("shot"), 3);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().sounding("shot"), 3) << "stop leaves the one-shots to run out";
    EXPECT_EQ(s.oneShotCount(), 3);
    s.playOneShot(nullptr);
    EXPECT_EQ(s.oneShotCount(), 3);
}

// At 1.04 s the voice is in its eleventh pass, begun at 1.0 s. Unsetting the loop has to measure
// from there; measured from the play call, 1.04 s would exceed the 0.1 s length and cut the sound
// at once. Passes do not count as plays.
TEST_F(AudioWorld, LoopSetAfterPlayKeepsTheClipGoingAndUnsettingItEndsThePass) {
    AudioSource& s = source("beep");
    s.play();
    s.setLoop(true);
    frames(52);  // 1.04 s: ten passes and a bit
    EXPECT_TRUE(s.isPlaying());
    s.setLoop(false);  // the eleventh pass ends at 1.1 s
    frames(2);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().plays("beep"), 1);
}

TEST_F(AudioWorld, NewClipStopsTheOldOne) {
    AudioSource& s = source("music");
    s.play();
    // Changing the clip stops the sound without starting the new one; that takes another play.
    s.setClip(audio.clip("beep"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().sounding("music"), 0);
    s.play();
    EXPECT_EQ(mixer().sounding("beep"), 1);
}

TEST_F(AudioWorld, SourceWithoutClipPlaysNothing) {
    AudioSource& s = source("nosuch");
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().totalPlays(), 0);
}

// A one-shot's volume is multiplied by the source's, so 0.5 * 0.5 = 0.25. A later setVolume
// reaches the voice already sounding, with 3 clamped to 1.
TEST_F(AudioWorld, VolumeReachesTheVoiceWithinZeroToOne) {
    AudioSource& s = source("music");
    s.setVolume(0.5f);
    s.play();
    s.playOneShot(audio.clip("shot"), 0.5f);
    ASSERT_EQ(mixer().voices().size(), 2u);
    EXPECT_FLOAT_EQ(mixer().voices()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(mixer().voices()[1].volume, 0.25f);
    s.setVolume(3.f);
    EXPECT_FLOAT_EQ(mixer().voices()[0].volume, 1.f);
}

TEST(AudioSourceAlone, WithoutTheModuleKeepsItsState) {
    World world;
    Object& o = world.create("buttonclick");
    auto& s = o.add<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->name = "buttonclick";
    clip->length = 0.15;
    s.setClip(clip);
    // Switched off before awaken, so that the play below is what starts the clip.
    s.setPlayOnAwake(false);
    world.awaken(o);
    s.play();
    // Fifty frames make 1 s, well past the clip's 0.15 s.
    for (int i = 0; i < 50; ++i)
        world.frame(0.02f);
    EXPECT_TRUE(s.isPlaying()) << "no clock of its own: playing until stopped";
    s.playOneShot(clip);
    s.playOneShot(clip);
    EXPECT_EQ(s.oneShotCount(), 2);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace stripes::test

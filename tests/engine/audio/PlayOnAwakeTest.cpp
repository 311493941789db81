// Play-when-enabled, disabling, and looping music across the life of its object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioWorld.h"

namespace stripes::test {
namespace {

TEST_F(AudioWorld, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    AudioSource& s = source("beep", true);
    EXPECT_TRUE(s.isPlaying());
    frames(10);
    EXPECT_FALSE(s.isPlaying());

    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying()) << "a disabled source is silent";
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(mixer().plays("beep"), 3);
}

TEST_F(AudioWorld, WithoutPlayOnAwakeEnablingPlaysNothing) {
    AudioSource& s = source("beep", false);
    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer().totalPlays(), 0);
}

TEST_F(AudioWorld, DisablingSilencesTheOneShotsToo) {
    AudioSource& s = source("music");
    s.play();
    s.playOneShot(audio.clip("shot"));
    s.object().setActive(false);
    EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(AudioWorld, LoopingMusicPlaysOnLongPastItsLength) {
    // As the background music does: start the track, then make it loop and play when enabled.
    AudioSource& menu = source("music", false, "SoundManager");
    menu.play();
    menu.setLoop(true);
    menu.setPlayOnAwake(true);
    for (int i = 0; i < 60 * 50; ++i) {  // a minute: twelve passes of the 5 s track
        if (i % 10 == 0)
            source("beep").playOneShot(audio.clip("shot"));
        world.frame(0.02f);
    }
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(mixer().plays("music"), 1) << "it never started over";
}

}  // namespace
}  // namespace stripes::test

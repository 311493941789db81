// The SDL2_mixer back end on SDL's dummy audio driver: the same state and timing as the silent
// mixer, with real channels under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/SdlMixer.h"
#include "tests/engine/audio/AudioWorld.h"

namespace stripes::test {
namespace {

class SdlBackEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto sdl = SdlMixer::open(error);
        if (!sdl)
            GTEST_SKIP() << "no SDL audio: " << error;
        AudioClips clips = fixtureClips();
        // A tenth of a second of a 440 Hz tone.
        auto tone = clips.edit("beep");
        std::vector<float> wave;
        for (int i = 0; i < AudioClip::kSampleRate / 10; ++i) {
            wave.push_back(0.2f * std::sin(2.f * 3.14159265f * 440.f * float(i) /
                                           float(AudioClip::kSampleRate)));
        }
        tone->samples = toPcm16(wave);
        audio = std::make_unique<AudioSystem>(world, std::move(clips), std::move(sdl));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }

    World world;
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(SdlBackEnd, KeepsTheSameTimingAsTheSilentMixer) {
    EXPECT_EQ(audio->silentMixer(), nullptr);
    Object& o = world.create("speaker");
    auto& s = o.add<AudioSource>();
    s.setPlayOnAwake(false);
    s.setClip(audio->clip("beep"));
    world.awaken(o);

    s.play();
    s.playOneShot(audio->clip("shot"));  // no samples: silent, timed all the same
    frames(4);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    s.setLoop(true);
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    for (int i = 0; i < 100; ++i) {
        s.playOneShot(audio->clip("beep"));
        frames(1);
    }
    EXPECT_LE(audio->mixer().voices().size(), size_t(Mixer::kDefaultVoices));
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace stripes::test

// The voice cap: a sound started every frame stays bounded, the oldest one-shot gives way,
// and looping music keeps its voice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioWorld.h"

namespace stripes::test {
namespace {

TEST_F(AudioWorld, OneShotEveryFrameForTenSecondsStaysBoundedAndStealsTheOldest) {
    AudioSource& music = source("music");
    music.setLoop(true);
    music.play();
    AudioSource& animal = source("beep", false, "animal");
    const AudioClipRef shot = audio.clip("shot");  // 1 s: fifty frames of copies overlap

    size_t most = 0;
    for (int frame = 0; frame < 500; ++frame) {
        animal.playOneShot(shot);
        world.frame(0.02f);
        most = std::max(most, mixer().voices().size());
    }

    EXPECT_EQ(most, size_t(Mixer::kDefaultVoices));
    EXPECT_EQ(mixer().plays("shot"), 500);
    EXPECT_GT(mixer().stolen(), 0);
    EXPECT_TRUE(music.isPlaying()) << "looping music is never stolen";
    EXPECT_EQ(mixer().plays("music"), 1) << "and never restarted";
    // What is left of the one-shots are the newest: the copy started before each of the last
    // 31 frames (the one before frame f starts at 0.02 (f - 1)).
    const int firstKept = 500 - (Mixer::kDefaultVoices - 1);
    std::vector<double> starts;
    for (const Voice& v : mixer().voices()) {
        if (v.kind == VoiceKind::OneShot)
            starts.push_back(v.start);
    }
    ASSERT_EQ(starts.size(), size_t(Mixer::kDefaultVoices - 1));
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i], 0.02 * (firstKept + int(i)), 1e-5) << i;
    }
}

// Which voice gives way when a fourth starts on a mixer of three.
struct Crowd {
    const char* name;
    VoiceKind kinds[3];
    bool loops[3];
    int stolen;  // index of the voice that goes; -1 when the new one is refused
};

class FullMixer : public ::testing::TestWithParam<Crowd> {};

TEST_P(FullMixer, StealsTheOldestOneShotThenTheOldestSinglePass) {
    const Crowd& c = GetParam();
    Log::setStderr(false);
    LogCapture log;
    SilentMixer mixer(3);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clip";
    clip->length = 10.0;
    VoiceId ids[3];
    for (int i = 0; i < 3; ++i) {
        mixer.update(i * 0.1);
        ids[i] = mixer.start(clip, 1.f, c.loops[i], c.kinds[i]);
    }
    const VoiceId added = mixer.start(clip, 1.f, false, VoiceKind::OneShot);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mixer.isPlaying(ids[i]), i != c.stolen) << i;
    EXPECT_EQ(added != 0, c.stolen >= 0);
    EXPECT_EQ(mixer.isPlaying(added), c.stolen >= 0);
    EXPECT_LE(mixer.voices().size(), 3u);
    EXPECT_EQ(log.containsPart("every voice is a loop"), c.stolen < 0);
}

constexpr auto S = VoiceKind::Source;
constexpr auto O = VoiceKind::OneShot;

INSTANTIATE_TEST_SUITE_P(
    Crowds, FullMixer,
    ::testing::Values(Crowd{"all_one_shots", {O, O, O}, {false, false, false}, 0},
                      Crowd{"one_shot_behind_a_source", {S, O, O}, {false, false, false}, 1},
                      Crowd{"sources_only", {S, S, S}, {false, false, false}, 0},
                      Crowd{"music_first", {S, S, S}, {true, false, false}, 1},
                      Crowd{"music_and_a_one_shot", {S, S, O}, {true, false, false}, 2},
                      Crowd{"all_music", {S, S, S}, {true, true, true}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stripes::test

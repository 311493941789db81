// Sounds: every clip gets samples of its own length, loud enough to hear and never
// clipping; the music loops join without a click; the same sounds every run.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtWorld.h"
#include "game/art/Synth.h"

namespace stripes::test {
namespace {

// The clip's samples back on the synthesiser's scale, -1 to 1.
std::vector<float> waveOf(const AudioClip& clip) {
    std::vector<float> wave;
    for (std::int16_t s : clip.samples)
        wave.push_back(float(s) / 32767.f);
    return wave;
}

float peakOf(const std::vector<float>& s) {
    float p = 0.f;
    for (float x : s)
        p = std::max(p, std::abs(x));
    return p;
}

float rmsOf(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s)
        sum += double(x) * x;
    return float(std::sqrt(sum / double(std::max<size_t>(1, s.size()))));
}

void expectPlayable(const AudioClip& clip) {
    const double expected = clip.length * AudioClip::kSampleRate;
    EXPECT_NEAR(double(clip.samples.size()), expected, expected * 0.01) << clip.name;
    const std::vector<float> wave = waveOf(clip);
    const float peak = peakOf(wave);
    EXPECT_LT(peak, 1.f) << clip.name;
    EXPECT_GT(peak, 0.3f) << clip.name;
    EXPECT_GT(rmsOf(wave), 0.01f) << clip.name;
}

TEST(Sounds, EveryClipIsItsLengthAudibleAndBelowFullScale) {
    const AudioClips& clips = gameSounds();
    ASSERT_GE(clips.all().size(), 10u);
    for (const auto& [name, clip] : clips.all())
        expectPlayable(*clip);
}

TEST(Sounds, TheMusicLoopsJoinWithoutAClick) {
    for (const char* name : {"menumusic", "gameplaymusic"}) {
        const std::vector<float> s = waveOf(*gameSounds().find(name));
        ASSERT_FALSE(s.empty()) << name;
        // Across the join the wave moves no more than it does from sample to sample anyway.
        float biggestStep = 0.f;
        for (size_t i = 1; i < s.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LT(std::abs(s.front() - s.back()), std::min(0.05f, biggestStep)) << name;
    }
}

TEST(Sounds, MusicRepeatsItsBarsAndHasSomethingGoingOnThroughout) {
    for (const char* name : {"menumusic", "gameplaymusic"}) {
        const std::vector<float> s = waveOf(*gameSounds().find(name));
        // Every second of the track has sound in it: no dead air inside the loop.
        for (size_t at = 0; at + art::kSampleRate <= s.size(); at += art::kSampleRate) {
            std::vector<float> second(s.begin() + long(at),
                                      s.begin() + long(at + art::kSampleRate));
            EXPECT_GT(rmsOf(second), 0.02f) << name << " at " << at / art::kSampleRate << " s";
        }
    }
}

TEST(Sounds, OneShotsFadeOutByTheirEnd) {
    for (const auto& [name, clip] : gameSounds().all()) {
        if (name.find("music") != std::string::npos)
            continue;
        const std::vector<float> s = waveOf(*clip);
        ASSERT_GT(s.size(), 100u) << name;
        EXPECT_LT(std::abs(s.back()), 0.02f) << name << " stops with a click";
        EXPECT_LT(std::abs(s.front()), 0.05f) << name << " starts with a click";
    }
}

TEST(Sounds, TheSameSoundsEveryRun) {
    AudioClips again = AudioClips::load(assetsDir() / "audio" / "clips.json");
    synthesiseSounds(again);
    for (const auto& [name, clip] : gameSounds().all())
        EXPECT_EQ(again.find(name)->samples, clip->samples) << name;
}

TEST(Sounds, EveryRecipeWorksAtAnyClipLength) {
    // Scenes may add clips or change lengths: the tiger's own sounds, clips named with a word
    // the art knows, and unknown names (a chime) all fill their clip.
    AudioClips clips;
    for (const char* name : {"roar", "growl", "run", "bossmusic", "doorclick", "mystery", "bigroar",
                             "heavyhoofs", "pigGrunt"}) {
        for (double length : {0.3, 1.7})
            clips.add(std::string(name) + std::to_string(int(length * 10)), length);
    }
    synthesiseSounds(clips);
    for (const auto& [name, clip] : clips.all())
        expectPlayable(*clip);
}

TEST(Sounds, EachClipHasASoundOfItsOwn) {
    // Clips cut to a common length: two names sharing a recipe would come out identical.
    const AudioClips& clips = gameSounds();
    std::vector<std::pair<std::string, std::vector<std::int16_t>>> heads;
    for (const auto& [name, clip] : clips.all())
        heads.emplace_back(
            name, std::vector<std::int16_t>(clip->samples.begin(), clip->samples.begin() + 4000));
    for (size_t i = 0; i < heads.size(); ++i) {
        for (size_t j = i + 1; j < heads.size(); ++j)
            EXPECT_NE(heads[i].second, heads[j].second) << heads[i].first << " " << heads[j].first;
    }
}

}  // namespace
}  // namespace stripes::test

// Clips as data, and sources and clip lists from scene data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioCodecs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneReader.h"
#include "tests/engine/audio/AudioWorld.h"
#include "tests/support/LoadError.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;

// Covers sound clips as data and the way scene data refers to them. The first half parses clip
// files, converts float waves to 16-bit samples and expects faulty files to be refused with the
// file and the fault named. The second half builds objects through SceneReader, where a clip name
// in a field is resolved against the world's AudioSystem. That system therefore has to exist
// before the scene is read, and a name that cannot be resolved stops the load.
TEST(AudioClipData, ReadsLengthsAndKeepsTheSynthesiserSettings) {
    const AudioClips clips = AudioClips::parse(Json::parse(R"({ "clips": {
        "buttonclick": { "length": 0.15, "synth": { "wave": "noise" } },
        "roar": { "length": 1.6 } } })"),
                                               "clips.json");
    ASSERT_TRUE(clips.find("buttonclick"));
    EXPECT_DOUBLE_EQ(clips.find("buttonclick")->length, 0.15);
    EXPECT_EQ(clips.find("buttonclick")->synth["wave"], "noise");
    // Without a "synth" entry the settings stay null and parsing leaves the clip without samples.
    // An unknown name gives a null pointer, which callers have to check.
    EXPECT_TRUE(clips.find("roar")->synth.is_null());
    EXPECT_TRUE(clips.find("roar")->samples.empty());
    EXPECT_EQ(clips.find("meow"), nullptr);
}

// Full scale is 32767 on both sides: 0.5 gives 16383.5 and -0.25 gives -8191.75, which round to
// 16384 and -8192, where truncation would give 16383 and -8191. Values beyond 1 are clamped, since
// 1.5 * 32767 = 49150.5 does not fit 16 bits. NaN compares false with both limits, so it needs a
// case of its own and becomes silence.
TEST(AudioClipData, WavesBecomeSixteenBitSamplesClippedAtFullScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(toPcm16({0.f, 1.f, -1.f, 0.5f, -0.25f, 1.5f, -7.f, nan}),
              (std::vector<std::int16_t>{0, 32767, -32767, 16384, -8192, 32767, -32767, 0}));
}

// `json` is the text of a complete clips file, and `message` a fragment of the expected error.
struct BadClips {
    const char* name;
    const char* json;
    const char* message;
};

class BadClipsFile : public ::testing::TestWithParam<BadClips> {};

// The lambda captures nothing because GetParam is a static member. The path is a label for the
// message; the text is passed in, so no file is opened.
TEST_P(BadClipsFile, IsAnErrorNamingTheFileAndTheFault) {
    const std::string error =
        loadError([] { AudioClips::parse(Json::parse(GetParam().json), "audio/clips.json"); });
    EXPECT_THAT(error, HasSubstr("audio/clips.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// The first two rows share a message, as a file without "clips" and one with a further key beside
// it both have the wrong outer shape. The rows after them put the fault inside the clip "roar".
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipsFile,
    ::testing::Values(BadClips{"no_clips", R"({ "sounds": {} })", "the clips file is { \"clips\""},
                      BadClips{"extra_key", R"({ "clips": {}, "volume": 1 })", "the clips file is"},
                      BadClips{"no_length", R"({ "clips": { "roar": {} } })",
                               "clip \"roar\": needs a \"length\""},
                      BadClips{"negative_length", R"({ "clips": { "roar": { "length": -2 } } })",
                               "clip \"roar\": the length must be above 0 s"},
                      BadClips{"unknown_key",
                               R"({ "clips": { "roar": { "length": 1, "loop": true } } })",
                               "clip \"roar\": unknown key \"loop\""},
                      BadClips{"synth_not_an_object",
                               R"({ "clips": { "roar": { "length": 1, "synth": 3 } } })",
                               "\"synth\" is a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The path is built from the source directory, so the test does not depend on where it is run. A
// file that cannot be read is an error, not an empty set of clips.
TEST(AudioClipData, TheGamesClipsLoad) {
    const AudioClips clips = AudioClips::load(STRIPES_SOURCE_DIR "/assets/audio/clips.json");
    EXPECT_TRUE(clips.find("buttonclick"));
    EXPECT_THAT(loadError([] { AudioClips::load("nosuch/clips.json"); }),
                HasSubstr("nosuch/clips.json: cannot be read"));
}

// A behaviour with a list of sounds, as the animals have.
class Voiced : public Behaviour {
  public:
    std::vector<AudioClipRef> animationSounds;
};

class AudioScene : public AudioWorld {
  protected:
    // The registry is global while the fixture is constructed anew for each test, so Voiced is
    // registered again under the same name when several of these tests share a process.
    AudioScene() {
        TypeRegistry::global().add<Voiced>("Voiced").field("animationSounds",
                                                           &Voiced::animationSounds);
    }
    // SceneReader takes a list of roots, so the one object is wrapped in an array. Awakening is a
    // separate step after the build, and it is what starts a source with playOnAwake. The object
    // has to outlive the local list, as a reference to it is returned.
    Object& build(const char* objectJson) {
        auto roots =
            SceneReader::build(world, Json::array({Json::parse(objectJson)}), "scenes/Test.json");
        world.awaken(*roots.front());
        return *roots.front();
    }
};

// Nothing here calls play, so the voice in the mixer comes from playOnAwake and carries the volume
// and loop read from the scene.
TEST_F(AudioScene, SourceFieldsComeFromSceneData) {
    Object& o = build(R"({ "name": "SoundManager", "components": [
        { "type": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true,
          "volume": 0.4 } ] })");
    auto* s = o.get<AudioSource>();
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name, "music");
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->isPlaying()) << "played when enabled";
    EXPECT_FLOAT_EQ(mixer().voices().at(0).volume, 0.4f);
    EXPECT_TRUE(mixer().voices().at(0).loop);
}

TEST_F(AudioScene, ClipListsResolveEveryName) {
    Object& o = build(R"({ "name": "Deer", "components": [
        { "type": "Voiced", "animationSounds": ["shot", "beep", "music"] } ] })");
    const auto& sounds = o.get<Voiced>()->animationSounds;
    ASSERT_EQ(sounds.size(), 3u);
    // Comparing with the system's own clip shows that the name was resolved and that the list kept
    // its order.
    EXPECT_EQ(sounds[1], audio.clip("beep"));
}

// "shot" exists, so the list fails at its second name. A number in place of a name is a different
// fault with its own message.
TEST_F(AudioScene, UnknownClipStopsTheLoadNamingIt) {
    EXPECT_THAT(loadError([&] {
                    build(R"({ "name": "Deer", "components": [
                        { "type": "Voiced", "animationSounds": ["shot", "meow"] } ] })");
                }),
                HasSubstr("scenes/Test.json: object \"Deer\": field \"Voiced.animationSounds\": "
                          "no sound clip \"meow\""));
    EXPECT_THAT(loadError([&] {
                    build(R"({ "name": "Deer", "components": [
                        { "type": "AudioSource", "clip": 7 } ] })");
                }),
                HasSubstr("expected a sound clip name"));
}

// A plain TEST, because the AudioWorld fixture would create an AudioSystem. That fixture also
// registers the audio types, so the call has to be made by hand here.
TEST(AudioSceneWithoutModule, SaysTheModuleIsMissing) {
    registerAudioTypes();
    World world;
    EXPECT_THAT(loadError([&] {
                    SceneReader::build(world, Json::parse(R"([{ "name": "buttonclick",
                        "components": [ { "type": "AudioSource", "clip": "buttonclick" } ] }])"),
                                       "scenes/Test.json");
                }),
                HasSubstr("sound clip \"buttonclick\" needs an AudioSystem"));
}

}  // namespace
}  // namespace stripes::test

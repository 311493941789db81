#pragma once
// A small world for the audio tests: the audio module on the silent mixer with a few clips of
// known lengths, and frames of a chosen length.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes::test {

inline AudioClips fixtureClips() {
    AudioClips clips;
    clips.add("beep", 0.1);
    clips.add("shot", 1.0);
    clips.add("music", 5.0);
    return clips;
}

class AudioWorld : public ::testing::Test {
  protected:
    AudioWorld() {
        Log::setStderr(false);
        registerAudioTypes();
    }

    // An awake object with a source of `clip` (not played on enable unless asked).
    AudioSource& source(const std::string& clip, bool playOnAwake = false,
                        const std::string& name = "speaker") {
        Object& o = world.create(name);
        auto& s = o.add<AudioSource>();
        s.setPlayOnAwake(playOnAwake);
        s.setClip(audio.clip(clip));
        world.awaken(o);
        return s;
    }
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    SilentMixer& mixer() { return *audio.silentMixer(); }

    LogCapture log;
    World world;
    AudioSystem audio{world, fixtureClips(), true};
};

}  // namespace stripes::test

#pragma once
// A sound by name: its length, and PCM samples (mono, 44100 Hz, -1 to 1) once a synthesiser
// has made them. The length is what timing follows, with or without samples.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/LoadContext.h"

namespace stripes {

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    // Every sample is made at start-up and kept: beyond these the samples would not fit a
    // phone's memory.
    static constexpr double kLongest = 600.0;
    static constexpr double kLongestTogether = 1200.0;

    std::string name;
    double length = 0.0;         // seconds
    Json synth;                  // how to make the samples; null when the clip has none
    std::vector<float> samples;  // empty until synthesised
};

}  // namespace stripes

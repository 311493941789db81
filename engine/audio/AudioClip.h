#pragma once
// A sound by name: its length, and PCM samples (mono, 44100 Hz, 16 bits) once a synthesiser
// has made them. The length is what timing follows, with or without samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/JsonFile.h"

namespace stripes {

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    // Every sample is made at start-up and kept: beyond these the samples would not fit a
    // phone's memory.
    static constexpr double kLongest = 600.0;
    static constexpr double kLongestTogether = 1200.0;

    std::string name;
    double length = 0.0;                // seconds
    Json synth;                         // how to make the samples; null when the clip has none
    std::vector<std::int16_t> samples;  // empty until synthesised
};

// A wave of -1 to 1 as 16-bit samples (beyond that range, full scale; not a number, silence): half
// the memory of floats for the minutes of music kept, and what the sound device plays.
std::vector<std::int16_t> toPcm16(const std::vector<float>& wave);

}  // namespace stripes

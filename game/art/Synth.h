#pragma once
// The building blocks of the game's sounds: oscillators over a phase counted in cycles,
// filters that keep their state from sample to sample, envelopes and level fixes. Mono,
// 44100 samples a second, as the mixer plays them.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace stripes::art {

inline constexpr int kSampleRate = 44100;
inline constexpr float kSampleTime = 1.f / float(kSampleRate);

namespace detail {
inline constexpr int kSineTableSize = 4096;
const float* sineTable();  // kSineTableSize + 1 entries: one cycle and its first value again

// Where in its cycle a phase is, 0 to 1. Truncating costs far less than floor() on a baseline
// x86-64 build.
inline float fraction(double cycles) {
    const double f = cycles - double(static_cast<long long>(cycles));
    return float(f < 0.0 ? f + 1.0 : f);
}
}  // namespace detail

// The oscillators are inline and the sine comes from a table: the music calls them tens of
// millions of times at start-up.
inline float sine(double cycles) {
    const float x = detail::fraction(cycles) * float(detail::kSineTableSize);
    const int i = std::min(int(x), detail::kSineTableSize - 1);
    const float* t = detail::sineTable();
    return t[i] + (t[i + 1] - t[i]) * (x - float(i));
}

inline float square(double cycles) {
    return detail::fraction(cycles) < 0.5f ? 1.f : -1.f;
}

inline float saw(double cycles) {
    return 2.f * detail::fraction(cycles) - 1.f;
}

inline float triangle(double cycles) {
    return 1.f - 4.f * std::abs(detail::fraction(cycles) - 0.5f);
}

// The frequency of a MIDI note number (69 is A at 440 Hz).
float noteHz(float midi);

// A running phase: advances by one sample of `hz` each call and returns the phase before.
class Phase {
  public:
    double next(float hz) {
        const double now = cycles_;
        cycles_ += double(hz) * kSampleTime;
        return now;
    }

  private:
    double cycles_ = 0.0;
};

class LowPass {
  public:
    float operator()(float x, float cutoffHz);

  private:
    float y_ = 0.f;
    float cutoff_ = -1.f, a_ = 0.f;  // the coefficient, worked out again when the cutoff moves
};

// A state-variable band-pass: `q` above 1 narrows it.
class BandPass {
  public:
    float operator()(float x, float centreHz, float q);

  private:
    float low_ = 0.f, band_ = 0.f;
    float centre_ = -1.f, f_ = 0.f;
};

// e^x to about a thousandth, for envelopes: far quicker than std::exp.
inline float fastExp(float x) {
    // 2^(x log2 e): the whole part goes into the float's exponent, the fraction into a cubic.
    const float y = std::clamp(x * 1.44269504f, -126.f, 127.f);
    int whole = int(y);
    whole -= y < float(whole) ? 1 : 0;
    const float f = y - float(whole);
    const float p = 1.f + f * (0.6960656f + f * (0.2262132f + f * 0.0780496f));
    return p * std::bit_cast<float>(std::uint32_t(whole + 127) << 23);
}

// 0 to 1 over `attack` seconds, then falling exponentially with `decayRate` per second.
inline float pluck(float t, float attack, float decayRate) {
    if (t < 0.f)
        return 0.f;
    if (t < attack)
        return t / attack;
    return fastExp(-(t - attack) * decayRate);
}

// 0 to 1 over `attack`, 1 until `release` before `length`, back to 0 at `length`.
float swell(float t, float attack, float release, float length);

// Ramps the first and last `seconds` in and out, so a one-shot never starts or stops on a click.
void fadeEnds(std::vector<float>& samples, float seconds);

// Scales the sound so its loudest sample is `peak`; a silent sound stays silent.
void normalise(std::vector<float>& samples, float peak);

}  // namespace stripes::art

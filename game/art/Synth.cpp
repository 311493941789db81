/*
 * Tabulates a sine cycle, turns notes into hertz, and shapes samples with filters and envelopes.
 * The filters remember earlier samples, so a filter object should follow one signal in order.
 * fadeEnds() and normalise() instead rework a finished buffer in place.
 */
#include "game/art/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>

namespace stripes::art {
namespace detail {

const float* sineTable() {
    static const auto table = [] {
        // sine() reads the entry after its index, so index 4095 needs entry 4096.
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[size_t(i)] = float(std::sin(glm::two_pi<double>() * i / kSineTableSize));
        return t;
    }();
    return table.data();
}

}  // namespace detail

float noteHz(float midi) {
    return 440.f * std::exp2((midi - 69.f) / 12.f);
}

float LowPass::operator()(float x, float cutoffHz) {
    // A steady cutoff skips the exponential.
    if (cutoffHz != cutoff_) {
        cutoff_ = cutoffHz;
        a_ = 1.f - std::exp(-glm::two_pi<float>() * cutoffHz * kSampleTime);
    }
    y_ += a_ * (x - y_);
    return y_;
}

float BandPass::operator()(float x, float centreHz, float q) {
    // Chamberlin's filter; stable while the centre stays well below a sixth of the rate.
    if (centreHz != centre_) {
        centre_ = centreHz;
        // The 7000 Hz cap stays under a sixth of 44100, which is 7350.
        f_ = 2.f * std::sin(glm::pi<float>() * std::min(centreHz, 7000.f) * kSampleTime);
    }
    low_ += f_ * band_;
    const float high = x - low_ - band_ / q;
    band_ += f_ * high;
    return band_;
}

float swell(float t, float attack, float release, float length) {
    if (t <= 0.f || t >= length)
        return 0.f;
    return std::min({1.f, t / attack, (length - t) / release});
}

void fadeEnds(std::vector<float>& samples, float seconds) {
    // Half the buffer at most, so the two ramps never overlap.
    const size_t n = std::min(samples.size() / 2, size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float gain = float(i) / float(n);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Silence would otherwise divide by zero.
    if (loudest <= 0.f)
        return;
    const float gain = peak / loudest;
    for (float& s : samples)
        s *= gain;
}

}  // namespace stripes::art

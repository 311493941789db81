/*
 * Converts a float wave to 16-bit samples one for one: 0.5 becomes 16384, and an infinity becomes
 * 0, not full scale.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace stripes {

std::vector<std::int16_t> toPcm16(const std::vector<float>& wave) {
    std::vector<std::int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        const float x = std::isfinite(wave[i]) ? std::clamp(wave[i], -1.f, 1.f) : 0.f;
        out[i] = std::int16_t(std::lround(x * 32767.f));
    }
    return out;
}

}  // namespace stripes

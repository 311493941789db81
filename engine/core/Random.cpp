/*
 * Both overloads draw from one engine; an empty or reversed range gives lo and leaves the sequence
 * where it was.
 */
#include "engine/core/Random.h"

namespace stripes {

int Random::range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float Random::range(float lo, float hi) {
    if (hi <= lo)
        return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine_);
}

}  // namespace stripes

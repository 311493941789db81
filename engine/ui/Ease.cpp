/*
 * Maps elapsed to eased fractions; results may leave 0..1.
 */
#include "engine/ui/Ease.h"

namespace stripes {
namespace {

float inOutBack(float t) {
    constexpr float s = 2.5949095f;
    const float twice = 2.f * t;
    // The halves meet at 0.5; t = 0.25 gives about -0.1, a step backwards.
    if (twice < 1.f)
        return 0.5f * twice * twice * ((s + 1.f) * twice - s);
    const float u = twice - 2.f;
    return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
}

}  // namespace

float ease(Ease curve, float t) {
    switch (curve) {
        case Ease::InOutBack:
            return inOutBack(t);
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace stripes

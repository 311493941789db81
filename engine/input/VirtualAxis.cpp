#include "engine/input/VirtualAxis.h"

#include <algorithm>
#include <cmath>

namespace stripes {

void VirtualAxis::advance(float target, float dt) {
    target_ = target;
    if (target == 0.f) {
        const float fall = kGravity * dt;
        smoothed_ = std::abs(smoothed_) <= fall ? 0.f : smoothed_ - std::copysign(fall, smoothed_);
        return;
    }
    // Reversing snaps through zero, so the new direction starts at once instead of first
    // unwinding the old one.
    if (smoothed_ != 0.f && (smoothed_ > 0.f) != (target > 0.f))
        smoothed_ = 0.f;
    const float rise = kSensitivity * dt;
    smoothed_ = target > smoothed_ ? std::min(target, smoothed_ + rise)
                                   : std::max(target, smoothed_ - rise);
}

void VirtualAxis::setOverride(float value) {
    override_ = std::clamp(value, -1.f, 1.f);
}

void VirtualAxis::reset() {
    smoothed_ = 0.f;
    target_ = 0.f;
}

}  // namespace stripes

#include "engine/core/Clock.h"

#include <algorithm>

namespace stripes {

int Clock::beginFrame(float realSeconds) {
    unscaledDelta_ = std::clamp(realSeconds, 0.f, kMaxFrameDelta);
    deltaTime_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += deltaTime_;
    ++frames_;
    accumulator_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from drifting into an extra step now and then.
    while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame)
        accumulator_ = std::min(accumulator_, double(kFixedStep));
    return steps;
}

}  // namespace stripes

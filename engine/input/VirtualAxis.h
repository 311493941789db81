#pragma once
// A virtual axis driven by keys: it eases toward the held direction and back to rest, the way
// a player expects a keyboard stick to feel, and can be overridden by a script or controller.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace stripes {

struct AxisKeys {
    Key negative;
    Key positive;
};

class VirtualAxis {
  public:
    static constexpr float kSensitivity = 3.f;  // units per second toward the held direction
    static constexpr float kGravity =
        6.f;  // units per second back to rest: a let-go key stops soon

    VirtualAxis(std::string name, std::vector<AxisKeys> keys)
        : name_(std::move(name)), keys_(std::move(keys)) {}

    const std::string& name() const { return name_; }
    const std::vector<AxisKeys>& keys() const { return keys_; }

    // Advances the smoothing by one frame. `held` tells whether a key is down.
    template <class Held>
    void step(Held&& held, float dt) {
        float target = 0.f;
        for (const AxisKeys& k : keys_) {
            if (held(k.positive))
                target += 1.f;
            if (held(k.negative))
                target -= 1.f;
        }
        advance(target < -1.f ? -1.f : target > 1.f ? 1.f : target, dt);
    }

    // The value read by the game: the override when one is set, else the smoothed keys.
    float value() const { return override_ ? *override_ : smoothed_; }
    // -1, 0 or 1 from the keys alone, without smoothing.
    float rawKeys() const { return target_; }

    // A script or controller sets the value directly (clamped to -1..1) until cleared.
    void setOverride(float value);
    void clearOverride() { override_.reset(); }
    bool overridden() const { return override_.has_value(); }

    // Back to rest at once (focus lost).
    void reset();

  private:
    void advance(float target, float dt);

    std::string name_;
    std::vector<AxisKeys> keys_;
    float smoothed_ = 0.f;
    float target_ = 0.f;
    std::optional<float> override_;
};

}  // namespace stripes

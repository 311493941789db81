#pragma once
// A rectangle on the screen in pixels (origin bottom-left, y up).
#include "engine/core/Math.h"

namespace stripes {

struct ScreenRect {
    Vec2 min{0.f};
    Vec2 max{0.f};

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a press on a shared border is never lost.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace stripes

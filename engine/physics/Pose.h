#pragma once
// Where an object stands in the world, as physics sees it: position, rotation and the
// product of the scales down its parent chain.
#include "engine/core/Math.h"

namespace stripes {

class Object;

struct Pose {
    Vec3 position{0.f};
    Quat rotation = identityRotation();
    Vec3 scale{1.f};

    static Pose of(const Object& object);
    bool operator==(const Pose&) const = default;
};

}  // namespace stripes

#include "engine/physics/Pose.h"

#include "engine/core/Object.h"

namespace stripes {

Pose Pose::of(const Object& object) {
    const Transform& t = object.transform();
    // Roots are nearly all of a level's static colliders: keep their check cheap.
    if (!object.parent())
        return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose up = of(*object.parent());
    return {up.position + up.rotation * (up.scale * t.localPosition()),
            up.rotation * t.localRotation(), up.scale * t.localScale()};
}

}  // namespace stripes

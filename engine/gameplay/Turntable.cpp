#include "engine/gameplay/Turntable.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace stripes {

void Turntable::onFrame() {
    const float angle = glm::radians(degreesPerSecond) * world().clock().deltaTime();
    // Turned in world space, so a model under a tilted parent still spins upright.
    Transform& t = transform();
    t.setRotation(glm::angleAxis(angle, Vec3(0.f, 1.f, 0.f)) * t.rotation());
}

void Turntable::describe(TypeBuilder<Turntable>& type) {
    type.field("degreesPerSecond", &Turntable::degreesPerSecond);
}

}  // namespace stripes

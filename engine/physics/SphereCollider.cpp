/*
 * Builds a Bullet sphere from the ball's centre, radius and the object's scale, and registers its
 * fields by name.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/TypeBuilder.h"

namespace stripes {

ColliderShape SphereCollider::buildShape(const Vec3& scale, bool) const {
    const Vec3 s = glm::abs(scale);
    ColliderShape out;
    // Scale (1, -3, 2) with radius 0.5 gives 1.5; a zero scale still leaves a ball of 1e-3.
    out.shape =
        std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 1e-3f));
    out.offset = center * scale;
    return out;
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}

}  // namespace stripes

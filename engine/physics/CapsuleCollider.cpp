/*
 * Builds a Bullet capsule from the collider's radius, full height and the object's scale, and
 * registers its fields by name.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/TypeBuilder.h"

namespace stripes {

ColliderShape CapsuleCollider::buildShape(const Vec3& scale, bool) const {
    const Vec3 s = glm::abs(scale);
    // A capsule must stay round, so the larger sideways scale wins. Radius 0.5 and height 2 at
    // scale (1, 1, 2) give r = 1 and no straight part.
    const float r = std::max(radius * std::max(s.x, s.z), 1e-3f);
    // Bullet counts only the straight part between the two half balls.
    const float straight = std::max(height * s.y - 2.f * r, 0.f);
    ColliderShape out;
    out.shape = std::make_unique<btCapsuleShape>(r, straight);
    out.offset = center * scale;
    return out;
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

}  // namespace stripes

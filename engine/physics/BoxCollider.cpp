/*
 * Builds a Bullet box from the collider's size and the object's scale, the same for static and
 * moving colliders, and registers its fields by name.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/BulletMath.h"

namespace stripes {

ColliderShape BoxCollider::buildShape(const Vec3& scale, bool) const {
    // A flat box still gets some thickness, and its margin must fit inside it.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-3f));
    auto box = std::make_unique<btBoxShape>(toBullet(half));
    // Half extents of (1, 0.1, 1) cap the margin at 0.02.
    box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
    ColliderShape out;
    out.shape = std::move(box);
    // Unlike the size, the offset keeps the scale's sign, so a mirrored object mirrors it.
    out.offset = center * scale;
    return out;
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

}  // namespace stripes

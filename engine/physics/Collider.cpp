/*
 * Enters a collider into the physics world when it is enabled and takes it out when disabled,
 * doing nothing if there is no physics world.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace stripes {

// Defined here, where btCollisionShape is complete, because the header only declares it and
// unique_ptr must delete it.
ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;
ColliderShape::~ColliderShape() = default;

RigidBody* Collider::attachedRigidBody() const {
    // The nearest active body wins; a disabled one is passed over and the search goes on upwards.
    for (Object* o = &object(); o; o = o->parent()) {
        RigidBody* body = o->get<RigidBody>();
        if (body && body->isActiveAndEnabled())
            return body;
    }
    return nullptr;
}

PhysicsWorld* Collider::physics() const {
    return PhysicsWorld::of(world());
}

void Collider::onEnable() {
    if (auto* p = physics())
        p->addCollider(*this);
}

void Collider::onDisable() {
    if (auto* p = physics())
        p->removeCollider(*this);
}

}  // namespace stripes

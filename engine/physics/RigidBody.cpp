/*
 * Passes a body's requests on to the physics world that belongs to its engine world. That world is
 * looked up on each call, and when there is none, velocity() and setVelocity() work on the
 * component's own field while the other requests change nothing in a simulation. Enabling adds the
 * body and disabling removes it.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace stripes {

PhysicsWorld* RigidBody::physics() const {
    return PhysicsWorld::of(world());
}

Vec3 RigidBody::velocity() const {
    auto* p = physics();
    return p ? p->velocityOf(*this) : velocity_;
}

void RigidBody::setVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (auto* p = physics())
        p->setVelocity(*this, velocity);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_)
        return;
    // Set before the physics world is told, because kinematicChanged() is handed only the body and
    // not the new value.
    isKinematic_ = kinematic;
    if (kinematic)
        velocity_ = Vec3(0.f);
    if (auto* p = physics())
        p->kinematicChanged(*this);
}

void RigidBody::addForce(const Vec3& force) {
    if (auto* p = physics())
        p->addForce(*this, force);
}

void RigidBody::onEnable() {
    if (auto* p = physics())
        p->addBody(*this);
}

void RigidBody::onDisable() {
    if (auto* p = physics())
        p->removeBody(*this);
}

void RigidBody::describe(TypeBuilder<RigidBody>& type) {
    type.field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("useGravity", &RigidBody::useGravity)
        .field("freezeRotation", &RigidBody::freezeRotation);
}

}  // namespace stripes

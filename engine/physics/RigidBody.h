#pragma once
// A body moved by physics (dynamic) or by code (kinematic). The colliders on its object and
// under it (down to any child with a body of its own) form its shape.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class PhysicsWorld;

class RigidBody : public Component {
  public:
    static void describe(TypeBuilder<RigidBody>& type);

    // Read when the body enters the physics world (enable, activation).
    float mass = 1.f;
    bool useGravity = true;
    bool freezeRotation = false;  // keeps the body upright: contacts never turn it

    // In world units per second. Outside a physics world the value is only kept.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);

    // A kinematic body follows its object's transform and pushes dynamic bodies; gravity and
    // contacts do not move it. Becoming kinematic stops the body.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);

    // A force in newtons, applied over the next physics step.
    void addForce(const Vec3& force);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* physics() const;

    bool isKinematic_ = false;
    Vec3 velocity_{0.f};  // kept while the body is kinematic or outside a physics world
};

}  // namespace stripes

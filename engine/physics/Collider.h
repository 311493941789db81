#pragma once
// The shape of an object for contacts, triggers and rays. A collider on an object with a
// RigidBody (or under one) is part of that body; any other is static: it is placed where its
// object stands when it enters the world, and follows the object afterwards only when the
// object or a parent carries a behaviour (see PhysicsWorld.h). The object's scale applies to
// the shape.
//
// Fields are read when the collider enters the physics world; change them and disable and
// enable the collider to rebuild it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace stripes {

class PhysicsWorld;
class RigidBody;

// A Bullet shape made for a collider, with the data it points into.
struct ColliderShape {
    ColliderShape();
    ColliderShape(ColliderShape&&) noexcept;
    ColliderShape& operator=(ColliderShape&&) noexcept;
    ~ColliderShape();

    std::vector<std::shared_ptr<const void>> keepAlive;  // outlives `shape`
    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset{0.f};  // of the shape's origin in the collider's object frame, scale applied
};

class Collider : public Component {
  public:
    // A trigger reports overlaps and never pushes anything; rays pass through it.
    bool isTrigger = false;

    // The body this collider belongs to, or null for a static collider.
    RigidBody* attachedRigidBody() const;

    // The shape with the object's `scale` applied; `onBody` for a collider that moves with a
    // body. Null when the data cannot make a shape (the collider then stays out of the world).
    virtual ColliderShape buildShape(const Vec3& scale, bool onBody) const = 0;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    PhysicsWorld* physics() const;
};

}  // namespace stripes

#pragma once
// The physics world: rigid bodies, colliders, triggers, contacts and rays, on Bullet.
//
// Each fixed step it
//  1. moves kinematic bodies, the trigger volumes that move with bodies, and the static
//     colliders of objects driven by behaviours (theirs or a parent's) to their objects'
//     places; plain scenery stays where it entered the world (activation, enabling), so a
//     collider that code or an agent moves without behaviours needs a kinematic RigidBody,
//  2. steps the simulation by exactly the step's length (one substep), under gravity
//     (0, -9.81, 0),
//  3. writes the places of dynamic bodies back to their objects, and
//  4. sends the callbacks, on the main thread, to both sides of each pair: first the trigger
//     exits of pairs that ended, then for each touching pair collision enter (its first
//     contact) or trigger enter (its first step) / trigger stay (every later step).
//
// A pair needs at least one side with a RigidBody (dynamic or kinematic); a pair with a
// trigger collider on either side is a trigger pair, any other is a collision pair. The solid
// colliders of a body act as one: callbacks name the body's object. A trigger collider acts on
// its own and names its own object. Rays name the object of the very collider they hit.
//
// Colliders leave the world when their object is deactivated or destroyed (or the component
// disabled) and come back when it is activated again. A trigger pair that ends that way gets
// its exit at the next step, sent to each side that was told of the enter, if both objects
// still exist (a destroyed object gets no exit and causes none). Callbacks that destroy or
// deactivate either side are safe: the rest of that pair's callbacks are skipped.
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/RaycastHit.h"

namespace stripes {

class Collider;
class RigidBody;
class SolidRay;
class World;

class PhysicsWorld : public System {
  public:
    // Joins the world as a system and a service, and takes in the bodies and colliders that
    // are already live in it.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics; null when it has none (a test world without physics).
    static PhysicsWorld* of(World& world);

    Vec3 gravity() const;

    void fixedStep(World& world, float dt) override;

    // The first collider along the ray within `maxDistance`, trigger colliders ignored; every
    // other collider counts (no layer mask). A ray that starts inside a collider does not see
    // that one. Nothing for a zero direction or distance. Scenery that stands still is met
    // through a grid built by the first ray after it changed (a scene load), moving things
    // through a tree of their bounds, so a ray's cost does not grow with the level's size.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const;
    // The same ray, answered by Bullet's broadphase walk over every collider instead of the
    // scenery's grid, and by Bullet's triangles for the ground: the plain reference that
    // raycast() must agree with.
    std::optional<RaycastHit> raycastEveryCollider(Vec3 origin, Vec3 direction,
                                                   float maxDistance) const;
    // The first piece of scenery that a ball of `radius` meets as it travels along the ray
    // within `maxDistance`: only solid colliders that stand still count (no bodies, nothing
    // riding on one, no triggers). `distance` is how far the ball's centre got.
    std::optional<RaycastHit> sphereCast(Vec3 origin, Vec3 direction, float radius,
                                         float maxDistance) const;

    // Colliders in the world now (each collider counts once), for tests and the inspector.
    size_t colliderCount() const;

    // Called by the components from their enable and disable hooks.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    // Called by RigidBody for a body in this world.
    void kinematicChanged(RigidBody& body);
    Vec3 velocityOf(const RigidBody& body) const;
    void setVelocity(RigidBody& body, const Vec3& velocity);
    void addForce(RigidBody& body, const Vec3& force);

  private:
    template <class Walk>
    std::optional<RaycastHit> castWith(Vec3 origin, Vec3 direction, float maxDistance,
                                       bool bulletGround, Walk&& walk) const;

    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stripes

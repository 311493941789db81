#pragma once
// One entry of the physics world (inside the module): a static collider, a trigger volume or
// a body with the solid colliders that form its shape.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Pose.h"

namespace stripes {

class Object;
class RigidBody;

enum class ProxyKind { Static, Trigger, Body };

struct PhysicsProxy {
    uint32_t id = 0;  // never reused, so a pair of ids names one contact for good
    size_t slot = 0;  // place in the module's list of entries
    // Place in the list of entries checked each step for a moved object; none for scenery.
    size_t followSlot = SIZE_MAX;
    ProxyKind kind = ProxyKind::Static;
    Object* object = nullptr;      // whose place it takes; callbacks name it
    Collider* collider = nullptr;  // of a static or trigger entry
    // A body entry's own body; for a trigger, the body it moves with (null: it stands still).
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;          // a body's solid colliders
    std::vector<PhysicsProxy*> triggers;       // a body's trigger volumes
    std::vector<ColliderShape> parts;          // the shapes, one per collider that made one
    std::vector<Object*> partObjects;          // the object of each part, for rays
    std::unique_ptr<btCollisionShape> joined;  // a body's compound (or empty) shape
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> bullet;  // a btRigidBody for a body
    btDbvtNode* rayLeaf = nullptr;              // in the rays' tree of moving entries
    Pose placed;  // the object's pose when the entry was last put in place

    // Moving entries pair with everything; two entries that stand still never pair.
    bool moves() const { return kind == ProxyKind::Body || body != nullptr; }
    btRigidBody* rigid() const { return static_cast<btRigidBody*>(bullet.get()); }
    // The object whose collider a ray hit, from Bullet's compound child index.
    Object* partObject(int part) const {
        if (joined && part >= 0 && size_t(part) < partObjects.size())
            return partObjects[part];
        return partObjects.size() == 1 ? partObjects[0] : object;
    }
    static PhysicsProxy* of(const btCollisionObject* o) {
        return static_cast<PhysicsProxy*>(o->getUserPointer());
    }
};

}  // namespace stripes

#pragma once
// One ray query: offered colliders one by one (by the scenery's grid and the tree of moving
// things), it keeps the nearest solid collider of a live object. Boxes, balls and the ground,
// nearly all of what a level's rays meet, get exact tests of their own; other shapes go
// through Bullet's narrow phase.
#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace stripes {

class Object;

class SolidRay {
  public:
    // `bulletGround`: the ground through Bullet's triangle callbacks, for checking the walk.
    SolidRay(const btVector3& from, const btVector3& to, bool bulletGround = false);

    // A collider that stands still, as the ray's tests need it: read once when the scenery's
    // grid is built, so a ray reads this one record, not the collider, its shape and its owner
    // scattered over memory.
    struct Still {
        enum class Kind : std::uint8_t { Box, Ball, Other, Trigger };
        const btCollisionObject* object = nullptr;
        const Object* owner = nullptr;
        btTransform at;
        btVector3 size;  // a box's half extents (with margin), a ball's radius in x
        Kind kind = Kind::Other;

        static Still of(const btCollisionObject& o);
    };

    // Tries one collider; triggers are passed by.
    void visit(const btCollisionObject& o);
    void visit(const Still& still);

    const btVector3& from() const { return from_; }
    const btVector3& to() const { return to_; }
    bool hasHit() const { return nearest_.hasHit(); }
    const btCollisionObject* object() const { return nearest_.m_collisionObject; }
    int part() const { return nearest_.part; }  // the compound child hit, or -1
    float fraction() const { return nearest_.m_closestHitFraction; }  // of the way from..to
    btVector3 point() const { return nearest_.m_hitPointWorld; }
    btVector3 normal() const { return nearest_.m_hitNormalWorld; }

  private:
    // Bullet's closest-hit record, refusing hits on objects that are gone or inactive.
    struct Nearest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int part = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit,
                                 bool normalInWorld) override;
        void take(const btCollisionObject* o, const Object* owner, btScalar fraction,
                  const btVector3& normal);
    };

    bool hitBox(const btCollisionObject& o, const Object* owner, const btTransform& at,
                const btVector3& halfExtents);
    bool hitBall(const btCollisionObject& o, const Object* owner, const btVector3& centre,
                 btScalar radius);
    bool hitGround(const btCollisionObject& o, const btVector3& scaling);

    btVector3 from_, to_;
    bool bulletGround_;
    Nearest nearest_;
};

}  // namespace stripes

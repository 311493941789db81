#pragma once
// One ray query: offered colliders one by one (by the scenery's grid and the tree of moving
// things), it keeps the nearest solid collider of a live object. Boxes, balls and the ground,
// nearly all of what a level's rays meet, get exact tests of their own; other shapes go
// through Bullet's narrow phase.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace stripes {

class Object;

class SolidRay {
  public:
    // `bulletGround`: the ground through Bullet's triangle callbacks, for checking the walk.
    SolidRay(const btVector3& from, const btVector3& to, bool bulletGround = false);

    // Tries one collider; triggers and the colliders of objects destroyed or inactive are
    // passed by.
    void visit(const btCollisionObject& o);

    // The exact tests, for a caller that keeps the shapes and their owners' state itself (the
    // scenery's grid): true with where the ray enters (a fraction of the way) and the surface's
    // normal when that is nearer than the nearest hit so far. `take` then keeps the hit.
    bool nearerBox(const btTransform& at, const btVector3& halfExtents, btScalar& fraction,
                   btVector3& normal) const;
    // A box that is not turned: the same result as nearerBox with an identity basis.
    bool nearerUnturnedBox(const btVector3& centre, const btVector3& halfExtents,
                           btScalar& fraction, btVector3& normal) const;
    bool nearerBall(const btVector3& centre, btScalar radius, btScalar& fraction,
                    btVector3& normal) const;
    void take(const btCollisionObject& o, Object& named, btScalar fraction,
              const btVector3& normal);

    const btVector3& from() const { return from_; }
    const btVector3& to() const { return to_; }
    bool hasHit() const { return nearest_.hasHit(); }
    const btCollisionObject* object() const { return nearest_.m_collisionObject; }
    // The object a hit through take() names; null when it is read from the collider.
    Object* named() const { return nearest_.named; }
    int part() const { return nearest_.part; }  // the compound child hit, or -1
    float fraction() const { return nearest_.m_closestHitFraction; }  // of the way from..to
    btVector3 point() const { return nearest_.m_hitPointWorld; }
    btVector3 normal() const { return nearest_.m_hitNormalWorld; }

  private:
    // Bullet's closest-hit record, refusing hits on objects that are gone or inactive.
    struct Nearest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int part = -1;
        Object* named = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit,
                                 bool normalInWorld) override;
        void take(const btCollisionObject* o, Object* named, btScalar fraction,
                  const btVector3& normal);
    };

    bool hitGround(const btCollisionObject& o, const btVector3& scaling);

    btVector3 from_, to_;
    bool bulletGround_;
    Nearest nearest_;
};

}  // namespace stripes

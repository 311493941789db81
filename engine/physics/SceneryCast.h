#pragma once
// One sweep of a ball through the scenery: walks Bullet's broadphase along the path, widened
// by the ball, and keeps the nearest solid collider that stands still. Bodies, the colliders
// that ride on them and trigger volumes are passed through, so a camera looks past characters.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace stripes {

class SceneryCast : public btBroadphaseRayCallback {
  public:
    SceneryCast(const btVector3& from, const btVector3& to, btScalar radius);

    bool process(const btBroadphaseProxy* proxy) override;

    bool hasHit() const { return nearest_.hasHit(); }
    const btCollisionObject* object() const { return nearest_.m_hitCollisionObject; }
    float fraction() const { return nearest_.m_closestHitFraction; }  // of the way from..to
    btVector3 point() const { return nearest_.m_hitPointWorld; }
    btVector3 normal() const { return nearest_.m_hitNormalWorld; }

  private:
    btSphereShape ball_;
    btTransform fromT_, toT_;
    btCollisionWorld::ClosestConvexResultCallback nearest_;
};

}  // namespace stripes

/*
 * Sweeps a ball along a straight path and keeps the nearest hit on scenery. The constructor
 * prepares the ray data that the broadphase reads during its walk. The walk then calls process()
 * with candidates, which filters them and runs Bullet's convex sweep into the shared nearest_
 * record.
 */
#include "engine/physics/SceneryCast.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsProxy.h"

namespace stripes {

SceneryCast::SceneryCast(const btVector3& from, const btVector3& to, btScalar radius)
    : ball_(radius),
      fromT_(btQuaternion::getIdentity(), from),
      toT_(btQuaternion::getIdentity(), to),
      nearest_(from, to) {
    // What the broadphase needs for its ray against the bounds of its tree nodes.
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        // An axis without movement gets a huge inverse instead of a division by zero: a path of
        // (0, 0, -5) gives -1 for z and BT_LARGE_FLOAT for x and y.
        m_rayDirectionInverse[i] = direction[i] == 0.f ? BT_LARGE_FLOAT : 1.f / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.f;
    }
    m_lambda_max = direction.dot(to - from);
}

bool SceneryCast::process(const btBroadphaseProxy* proxy) {
    const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return true;
    const PhysicsProxy& entry = *PhysicsProxy::of(&o);
    if (entry.moves() || entry.object->destroyed() || !entry.object->activeInHierarchy())
        return true;
    btCollisionWorld::objectQuerySingle(&ball_, fromT_, toT_, const_cast<btCollisionObject*>(&o),
                                        o.getCollisionShape(), o.getWorldTransform(), nearest_,
                                        0.f);
    return true;
}

}  // namespace stripes

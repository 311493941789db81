#include "engine/physics/SolidRay.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Object.h"
#include "engine/physics/GroundRay.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/TerrainCollider.h"

namespace stripes {
namespace {

const Object* ownerOf(const btCollisionObject* o) {
    return PhysicsProxy::of(o)->object;
}

bool live(const Object* owner) {
    return !owner->destroyed() && owner->activeInHierarchy();
}

}  // namespace

SolidRay::SolidRay(const btVector3& from, const btVector3& to, bool bulletGround)
    : from_(from), to_(to), bulletGround_(bulletGround), nearest_(from, to) {
}

SolidRay::Still SolidRay::Still::of(const btCollisionObject& o) {
    Still still;
    still.object = &o;
    still.owner = ownerOf(&o);
    still.at = o.getWorldTransform();
    const btCollisionShape& shape = *o.getCollisionShape();
    if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
        still.kind = Kind::Trigger;
    } else if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        still.kind = Kind::Box;
        still.size = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        still.kind = Kind::Ball;
        still.size.setX(static_cast<const btSphereShape&>(shape).getRadius());
    }
    return still;
}

void SolidRay::visit(const Still& still) {
    switch (still.kind) {
        case Still::Kind::Box:
            hitBox(*still.object, still.owner, still.at, still.size);
            break;
        case Still::Kind::Ball:
            hitBall(*still.object, still.owner, still.at.getOrigin(), still.size.x());
            break;
        case Still::Kind::Other:
            visit(*still.object);
            break;
        case Still::Kind::Trigger:
            break;
    }
}

void SolidRay::visit(const btCollisionObject& o) {
    if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return;
    const btCollisionShape& shape = *o.getCollisionShape();
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hitBox(o, ownerOf(&o), o.getWorldTransform(),
                   static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hitBall(o, ownerOf(&o), o.getWorldTransform().getOrigin(),
                    static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case TERRAIN_SHAPE_PROXYTYPE:
            if (!bulletGround_) {
                hitGround(o, shape.getLocalScaling());
                break;
            }
            [[fallthrough]];
        default:
            btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from_),
                                            btTransform(btMatrix3x3::getIdentity(), to_),
                                            const_cast<btCollisionObject*>(&o), &shape,
                                            o.getWorldTransform(), nearest_);
    }
}

bool SolidRay::hitBox(const btCollisionObject& o, const Object* owner, const btTransform& at,
                      const btVector3& half) {
    // In the box's own frame, the ray enters where it has crossed all three pairs of faces.
    const btVector3 start = at.invXform(from_);
    const btVector3 way = at.getBasis().transpose() * (to_ - from_);
    btScalar enter = 0.f, leave = nearest_.m_closestHitFraction;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(way[i]) < SIMD_EPSILON) {
            if (btFabs(start[i]) > half[i])
                return false;
            continue;
        }
        btScalar near = (-half[i] - start[i]) / way[i];
        btScalar far = (half[i] - start[i]) / way[i];
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            face = i;
        }
        if (far < leave)
            leave = far;
        if (enter > leave)
            return false;
    }
    // A ray that starts inside a box does not see it.
    if (face < 0)
        return false;
    btVector3 normal(0.f, 0.f, 0.f);
    normal[face] = way[face] > 0.f ? -1.f : 1.f;
    nearest_.take(&o, owner, enter, at.getBasis() * normal);
    return true;
}

bool SolidRay::hitBall(const btCollisionObject& o, const Object* owner, const btVector3& centre,
                       btScalar radius) {
    const btVector3 way = to_ - from_;
    const btVector3 off = from_ - centre;
    const btScalar a = way.length2();
    const btScalar b = off.dot(way);
    const btScalar c = off.length2() - radius * radius;
    // Starting inside, or heading away: nothing to meet.
    if (c <= 0.f || b >= 0.f)
        return false;
    const btScalar disc = b * b - a * c;
    if (disc < 0.f)
        return false;
    const btScalar t = (-b - btSqrt(disc)) / a;
    if (t >= nearest_.m_closestHitFraction)
        return false;
    nearest_.take(&o, owner, t, (off + way * t).normalized());
    return true;
}

bool SolidRay::hitGround(const btCollisionObject& o, const btVector3& scaling) {
    // Only a TerrainCollider makes height fields; its grid starts at the shape's corner
    // (Bullet centres the field on its bounds) with heights between 0 and 1 around 0.5.
    const auto* collider = static_cast<const TerrainCollider*>(PhysicsProxy::of(&o)->collider);
    const Terrain& terrain = *collider->terrain;
    const float middle = float(terrain.resolution - 1) * 0.5f;
    const btTransform& at = o.getWorldTransform();
    auto toGrid = [&](const btVector3& p) {
        const btVector3 local = at.invXform(p) / scaling;
        return Vec3(local.x() + middle, local.y() + 0.5f, local.z() + middle);
    };
    const auto hit =
        rayOntoGround(terrain, toGrid(from_), toGrid(to_), nearest_.m_closestHitFraction);
    if (!hit)
        return false;
    const btVector3 normal(hit->normal.x / scaling.x(), hit->normal.y / scaling.y(),
                           hit->normal.z / scaling.z());
    nearest_.take(&o, ownerOf(&o), hit->fraction, (at.getBasis() * normal).normalized());
    return true;
}

btScalar SolidRay::Nearest::addSingleResult(btCollisionWorld::LocalRayResult& hit,
                                            bool normalInWorld) {
    if (!live(ownerOf(hit.m_collisionObject)))
        return m_closestHitFraction;
    // Bullet names the child of a compound shape here.
    part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(hit, normalInWorld);
}

void SolidRay::Nearest::take(const btCollisionObject* o, const Object* owner, btScalar fraction,
                             const btVector3& normal) {
    if (fraction >= m_closestHitFraction || !live(owner))
        return;
    m_closestHitFraction = fraction;
    m_collisionObject = o;
    part = -1;
    m_hitNormalWorld = normal;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
}

}  // namespace stripes

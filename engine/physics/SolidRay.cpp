/*
 * Finds the nearest solid collider along a segment, measuring hits as fractions of the way from
 * from_ to to_. visit() picks a test by shape type: the box, ball and ground tests compare against
 * the fraction in nearest_ and store a hit through take(), while other shapes report through
 * addSingleResult(). Each nearer hit lowers that fraction, so later colliders have to beat it. The
 * tests made here ask live() last, only for a hit that would win.
 */
#include "engine/physics/SolidRay.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Object.h"
#include "engine/physics/GroundRay.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/TerrainCollider.h"

namespace stripes {
namespace {

bool live(const btCollisionObject* o) {
    const Object* owner = PhysicsProxy::of(o)->object;
    return !owner->destroyed() && owner->activeInHierarchy();
}

// In the box's own frame (`start`, `way`), the ray enters where it has crossed all three
// pairs of faces, if that is before `limit`; `face` is the axis of the face it enters by.
bool enterBox(const btVector3& start, const btVector3& way, const btVector3& half, btScalar limit,
              btScalar& enter, int& face) {
    // The stretch inside the box starts as 0 to limit, and each axis narrows it. With half 1 on
    // each axis, start (-3, 0, 0), way (10, 0, 0) and limit 1, x gives near 0.2 and far 0.4, so
    // the ray enters at 0.2 by face 0. From inside the box no near exceeds 0, and face stays -1.
    enter = 0.f;
    btScalar leave = limit;
    face = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, so the divisions below would be useless: the ray is
        // between the two planes all the way or not at all.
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
        // A box behind the start ends here too, since its negative far pulls leave below enter.
        if (enter > leave)
            return false;
    }
    // A ray that starts inside a box does not see it; a hit as far as the limit is no nearer.
    return face >= 0 && enter < limit;
}

btVector3 faceNormal(int face, const btVector3& way) {
    btVector3 normal(0.f, 0.f, 0.f);
    // The face entered looks against the ray: moving toward +x, it is the one with normal -x.
    normal[face] = way[face] > 0.f ? -1.f : 1.f;
    return normal;
}

}  // namespace

SolidRay::SolidRay(const btVector3& from, const btVector3& to, bool bulletGround)
    : from_(from), to_(to), bulletGround_(bulletGround), nearest_(from, to) {
}

void SolidRay::visit(const btCollisionObject& o) {
    if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return;
    const btCollisionShape& shape = *o.getCollisionShape();
    btScalar fraction;
    btVector3 normal;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores a box's half extents less its collision margin, so the margin is added
            // back to get the real faces.
            if (nearerBox(o.getWorldTransform(),
                          static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                          fraction, normal) &&
                live(&o))
                nearest_.take(&o, nullptr, fraction, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            if (nearerBall(o.getWorldTransform().getOrigin(),
                           static_cast<const btSphereShape&>(shape).getRadius(), fraction,
                           normal) &&
                live(&o))
                nearest_.take(&o, nullptr, fraction, normal);
            break;
        case TERRAIN_SHAPE_PROXYTYPE:
            if (!bulletGround_) {
                hitGround(o, shape.getLocalScaling());
                break;
            }
            [[fallthrough]];
        default:
            // For these shapes the live() check happens in nearest_.addSingleResult().
            btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from_),
                                            btTransform(btMatrix3x3::getIdentity(), to_),
                                            const_cast<btCollisionObject*>(&o), &shape,
                                            o.getWorldTransform(), nearest_);
    }
}

bool SolidRay::nearerBox(const btTransform& at, const btVector3& half, btScalar& fraction,
                         btVector3& normal) const {
    // Start and way both move into the box's frame, so a fraction means the same there as in the
    // world. The way is a direction and takes only the inverse rotation, which is the transposed
    // basis.
    const btVector3 start = at.invXform(from_);
    const btVector3 way = at.getBasis().transpose() * (to_ - from_);
    int face;
    if (!enterBox(start, way, half, nearest_.m_closestHitFraction, fraction, face))
        return false;
    normal = at.getBasis() * faceNormal(face, way);
    return true;
}

bool SolidRay::nearerUnturnedBox(const btVector3& centre, const btVector3& half, btScalar& fraction,
                                 btVector3& normal) const {
    const btVector3 way = to_ - from_;
    int face;
    // Without a rotation, subtracting the centre is the whole change of frame, and the face normal
    // is already in world axes.
    if (!enterBox(from_ - centre, way, half, nearest_.m_closestHitFraction, fraction, face))
        return false;
    normal = faceNormal(face, way);
    return true;
}

bool SolidRay::nearerBall(const btVector3& centre, btScalar radius, btScalar& fraction,
                          btVector3& normal) const {
    const btVector3 way = to_ - from_;
    const btVector3 off = from_ - centre;
    // These are the terms of a*t*t + 2*b*t + c = 0, whose roots are where the ray crosses the
    // sphere. With off (-5, 0, 0), way (10, 0, 0) and radius 1, a is 100, b is -50, c is 24 and
    // disc is 100, so t is 0.4.
    const btScalar a = way.length2();
    const btScalar b = off.dot(way);
    const btScalar c = off.length2() - radius * radius;
    // Starting inside, or heading away: nothing to meet.
    if (c <= 0.f || b >= 0.f)
        return false;
    const btScalar disc = b * b - a * c;
    if (disc < 0.f)
        return false;
    // The smaller root is the way in. A ray of no length has b equal to 0 and was turned away
    // above, so a is not zero here.
    const btScalar t = (-b - btSqrt(disc)) / a;
    if (t >= nearest_.m_closestHitFraction)
        return false;
    fraction = t;
    normal = (off + way * t).normalized();
    return true;
}

void SolidRay::take(const btCollisionObject& o, Object& named, btScalar fraction,
                    const btVector3& normal) {
    nearest_.take(&o, &named, fraction, normal);
}

bool SolidRay::hitGround(const btCollisionObject& o, const btVector3& scaling) {
    // Only a TerrainCollider makes height fields; its grid starts at the shape's corner
    // (Bullet centres the field on its bounds) with heights between 0 and 1 around 0.5.
    const auto* collider = static_cast<const TerrainCollider*>(PhysicsProxy::of(&o)->collider);
    const Terrain& terrain = *collider->terrain;
    // With a resolution of 5 the middle is 2, so local x from -2 to 2 becomes grid x from 0 to 4.
    const float middle = float(terrain.resolution - 1) * 0.5f;
    const btTransform& at = o.getWorldTransform();
    auto toGrid = [&](const btVector3& p) {
        const btVector3 local = at.invXform(p) / scaling;
        return Vec3(local.x() + middle, local.y() + 0.5f, local.z() + middle);
    };
    const auto hit =
        rayOntoGround(terrain, toGrid(from_), toGrid(to_), nearest_.m_closestHitFraction);
    if (!hit || hit->fraction >= nearest_.m_closestHitFraction || !live(&o))
        return false;
    // A normal is divided by the scale so that it stays square to the stretched surface: under
    // scaling (1, 2, 1), (1, 1, 0) becomes (1, 0.5, 0) before normalizing.
    const btVector3 normal(hit->normal.x / scaling.x(), hit->normal.y / scaling.y(),
                           hit->normal.z / scaling.z());
    nearest_.take(&o, nullptr, hit->fraction, (at.getBasis() * normal).normalized());
    return true;
}

btScalar SolidRay::Nearest::addSingleResult(btCollisionWorld::LocalRayResult& hit,
                                            bool normalInWorld) {
    // Handing back the unchanged fraction keeps a dead object from hiding a live one behind it.
    if (!live(hit.m_collisionObject))
        return m_closestHitFraction;
    // Bullet names the child of a compound shape here.
    part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
    // Clears a name left by an earlier take(), which would otherwise be paired with this collider.
    named = nullptr;
    return ClosestRayResultCallback::addSingleResult(hit, normalInWorld);
}

void SolidRay::Nearest::take(const btCollisionObject* o, Object* named, btScalar fraction,
                             const btVector3& normal) {
    // Callers have checked that the hit is nearer and its object live.
    m_closestHitFraction = fraction;
    m_collisionObject = o;
    // Clears the child index that an earlier compound hit may have left.
    part = -1;
    this->named = named;
    m_hitNormalWorld = normal;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
}

}  // namespace stripes

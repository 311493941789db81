/*
 * Copies vectors, quaternions and transforms component by component, with no change of axes or
 * units.
 */
#pragma once
// Conversions between the game's maths types and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace stripes {

inline btVector3 toBullet(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBullet(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform toBullet(const Quat& rotation, const Vec3& position) {
    return btTransform(toBullet(rotation), toBullet(position));
}
inline Vec3 fromBullet(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
// Quat's constructor takes w first and btQuaternion's takes it last, hence the different order
// from `toBullet`.
inline Quat fromBullet(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace stripes

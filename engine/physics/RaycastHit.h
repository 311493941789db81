#pragma once
// What a ray found: the object whose collider it hit first, where, and how far along.
#include "engine/core/Math.h"

namespace stripes {

class Object;

struct RaycastHit {
    Object* object = nullptr;  // the object carrying the collider that was hit
    Vec3 point{0.f};           // in world space
    Vec3 normal{0.f};          // of the surface hit, pointing back toward the ray
    float distance = 0.f;      // from the ray's origin to `point`
};

}  // namespace stripes

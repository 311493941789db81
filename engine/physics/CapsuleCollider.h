#pragma once
// An upright capsule around `center`: `height` from end to end along the object's Y axis,
// ends included. A height below twice the radius makes a ball.
#include "engine/physics/Collider.h"

namespace stripes {

class CapsuleCollider : public Collider {
  public:
    static void describe(TypeBuilder<CapsuleCollider>& type);

    Vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;

    ColliderShape buildShape(const Vec3& scale, bool onBody) const override;
};

}  // namespace stripes

#pragma once
// A ball around `center`; the largest axis of the object's scale scales the radius.
#include "engine/physics/Collider.h"

namespace stripes {

class SphereCollider : public Collider {
  public:
    static void describe(TypeBuilder<SphereCollider>& type);

    Vec3 center{0.f};
    float radius = 0.5f;

    ColliderShape buildShape(const Vec3& scale, bool onBody) const override;
};

}  // namespace stripes

#pragma once
// A box around `center`, `size` wide along the object's own axes.
#include "engine/physics/Collider.h"

namespace stripes {

class BoxCollider : public Collider {
  public:
    static void describe(TypeBuilder<BoxCollider>& type);

    Vec3 center{0.f};
    Vec3 size{1.f};

    ColliderShape buildShape(const Vec3& scale, bool onBody) const override;
};

}  // namespace stripes

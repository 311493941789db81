#pragma once
// Triangles in the object's frame: `vertices` holds x, y, z of each corner, `indices` three
// corners per triangle. Static it collides as the triangles themselves; on a body, as their
// convex hull. Bad data (counts not multiples of three, an index out of range) leaves the
// collider out of the world with a warning.
#include <vector>

#include "engine/physics/Collider.h"

namespace stripes {

class MeshCollider : public Collider {
  public:
    static void describe(TypeBuilder<MeshCollider>& type);

    std::vector<float> vertices;
    std::vector<int> indices;

    ColliderShape buildShape(const Vec3& scale, bool onBody) const override;
};

}  // namespace stripes

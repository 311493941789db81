#pragma once
// The ground of a level as a height field, its grid starting at the object's position and
// spanning +x and +z. A terrain never moves with a body: under one it stays out of the world.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"

namespace stripes {

class TerrainCollider : public Collider {
  public:
    static void describe(TypeBuilder<TerrainCollider>& type);

    std::shared_ptr<const Terrain> terrain;  // scene field: the terrain's name

    ColliderShape buildShape(const Vec3& scale, bool onBody) const override;
};

}  // namespace stripes

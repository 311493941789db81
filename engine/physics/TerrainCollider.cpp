#include "engine/physics/TerrainCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"

namespace stripes {

ColliderShape TerrainCollider::buildShape(const Vec3& scale, bool onBody) const {
    ColliderShape out;
    if (!terrain) {
        Log::warn("TerrainCollider on \"" + object().path() + "\" left out: it has no terrain");
        return out;
    }
    if (onBody) {
        Log::warn("TerrainCollider on \"" + object().path() +
                  "\" left out: a terrain cannot move with a body");
        return out;
    }
    const Terrain& t = *terrain;
    const int n = t.resolution;
    // The grid holds heights from 0 to 1; Bullet's scaling turns them into the terrain's size.
    auto shape =
        std::make_unique<btHeightfieldTerrainShape>(n, n, t.heights.data(), 0.f, 1.f, 1, false);
    const Vec3 extent(t.size.x * scale.x, std::max(t.height * scale.y, 1e-4f), t.size.y * scale.z);
    shape->setLocalScaling(btVector3(extent.x / float(n - 1), extent.y, extent.z / float(n - 1)));
    // Bullet centres the field on its bounds; ours starts at the object and rises from it.
    out.offset = extent * 0.5f;
    out.shape = std::move(shape);
    out.keepAlive = {terrain};
    return out;
}

void TerrainCollider::describe(TypeBuilder<TerrainCollider>& type) {
    type.field("isTrigger", &Collider::isTrigger).field("terrain", &TerrainCollider::terrain);
}

}  // namespace stripes

#pragma once
// The rays' structure for scenery that stands still: a uniform grid over the ground plane
// (x, z) whose cells list the colliders their bounds overlap, walked cell by cell along a
// ray, nearest cell first, so a ray stops as soon as its best hit lies before the next cell.
// Colliders spanning many cells (the terrain, big meshes) are tried by every ray instead.
// Built once from a fixed set; rebuilt when that set changes.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/SolidRay.h"

namespace stripes {

class StaticGrid {
  public:
    void build(const std::vector<const btCollisionObject*>& objects);
    // Offers the ray every collider whose cells it passes, until the ray's nearest hit is
    // settled.
    void cast(SolidRay& ray) const;
    size_t size() const { return bounds_.size(); }

  private:
    struct Bounds {
        btVector3 low, high;
    };
    struct Way;
    void offer(uint32_t item, const Way& way, SolidRay& ray) const;

    // Per item: its bounds, walked by every ray passing its cells, and what the exact test
    // needs, read only when the ray meets the bounds.
    std::vector<Bounds> bounds_;
    std::vector<SolidRay::Still> solids_;
    std::vector<uint32_t> large_;      // items tried by every ray
    std::vector<uint32_t> cellStart_;  // cell c lists cellItems_[cellStart_[c] .. [c + 1])
    std::vector<uint32_t> cellItems_;
    btVector3 low_{0.f, 0.f, 0.f};
    float cell_ = 1.f;
    int columns_ = 0, rows_ = 0;  // cells along x and along z
    // The ray that last tried each item, so an item in several cells is tried once per ray.
    mutable std::vector<uint32_t> triedBy_;
    mutable uint32_t rays_ = 0;
};

}  // namespace stripes

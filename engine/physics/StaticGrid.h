#pragma once
// The rays' structure for scenery that stands still: a uniform grid over the ground plane
// (x, z) whose cells list the colliders their bounds overlap, walked cell by cell along a
// ray, nearest cell first, so a ray stops as soon as its best hit lies before the next cell.
// Colliders spanning many cells (the terrain, big meshes) are tried by every ray instead.
// Built once from a fixed set; rebuilt when that set changes.
//
// A ray reads little memory, in order: each cell holds its colliders' boxes and balls by
// value (tested exactly where they lie), other shapes by their bounds; what accepting a hit
// needs (the owner, whether it is live) sits in one small table.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/SolidRay.h"

namespace stripes {

class Object;

class StaticGrid {
  public:
    void build(const std::vector<const btCollisionObject*>& objects);
    // Reads again which owners are live (destroyed or inactive objects' colliders stay in the
    // set until their hooks remove them); build() reads it too.
    void refreshLive();
    // Offers the ray every collider whose cells it passes, until the ray's nearest hit is
    // settled.
    void cast(SolidRay& ray) const;
    size_t size() const { return owners_.size(); }

  private:
    // One collider as a cell lists it: 32 bytes.
    enum class Shape : uint32_t { UnturnedBox, Ball, Bounds };
    struct Entry {
        float a[3];  // a box's or ball's centre; the low corner of other bounds
        uint32_t item;
        float b[3];  // a box's half extents (with margin), a ball's radius; the high corner
        Shape shape;
    };
    struct Owner {
        const btCollisionObject* collider;
        Object* object;
        bool live;
    };
    // A shape met through its bounds: a turned box, or any other through Bullet.
    struct Solid {
        btTransform at;
        btVector3 halfExtents;
        bool box = false;
    };
    struct Way;
    static Entry record(Shape shape, uint32_t item, const btVector3& a, const btVector3& b);
    void offer(const Entry& entry, const Way& way, SolidRay& ray) const;
    void accept(uint32_t item, btScalar fraction, const btVector3& normal, SolidRay& ray) const;

    std::vector<Owner> owners_;        // by item
    std::vector<Solid> solids_;        // by item, read for Bounds entries only
    std::vector<Entry> large_;         // items tried by every ray
    std::vector<uint32_t> cellStart_;  // cell c lists cellEntries_[cellStart_[c] .. [c + 1])
    std::vector<Entry> cellEntries_;
    btVector3 low_{0.f, 0.f, 0.f};
    float cell_ = 1.f;
    int columns_ = 0, rows_ = 0;  // cells along x and along z
    // The ray that last tried each item through its bounds, so a shape in several cells goes
    // through Bullet once per ray (the exact tests give the same answer twice, cheaper).
    mutable std::vector<uint32_t> triedBy_;
    mutable uint32_t rays_ = 0;
};

}  // namespace stripes

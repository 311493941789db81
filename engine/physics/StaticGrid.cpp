#include "engine/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsProxy.h"

namespace stripes {
namespace {

// A collider over more cells than this is tried by every ray rather than listed in each.
constexpr long kLargeCells = 64;
constexpr long kMostCells = 1L << 20;
// Bounds grow by this before they are put in cells, so rounding never leaves a surface out.
constexpr float kSlack = 1e-3f;

struct Bounds {
    btVector3 low, high;
};

btVector3 point(const float (&p)[3]) {
    return btVector3(p[0], p[1], p[2]);
}

}  // namespace

// The ray's way and its inverse along each axis, for slab tests without divisions.
struct StaticGrid::Way {
    explicit Way(const btVector3& from, const btVector3& to) : from(from), along(to - from) {
        for (int i = 0; i < 3; ++i)
            inverse[i] = along[i] == 0.f ? BT_LARGE_FLOAT : 1.f / along[i];
    }
    // Narrows [enter, leave] (fractions of the way) to where the ray is inside the box, over
    // every axis (or x and z only, `by` 2); false when it misses the box.
    bool clip(const btVector3& low, const btVector3& high, float& enter, float& leave,
              int by = 1) const {
        for (int i = 0; i < 3; i += by) {
            float a = (low[i] - from[i]) * inverse[i];
            float b = (high[i] - from[i]) * inverse[i];
            if (a > b)
                std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        return enter <= leave;
    }
    // Whether the ray within `leave` meets the box of this centre and half size, grown by the
    // slack (the bounds a cell lists it by).
    bool meets(const float (&centre)[3], const float (&half)[3], float leave) const {
        float enter = 0.f;
        for (int i = 0; i < 3; ++i) {
            const float reach = half[i] + kSlack;
            float a = (centre[i] - reach - from[i]) * inverse[i];
            float b = (centre[i] + reach - from[i]) * inverse[i];
            if (a > b)
                std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        return enter <= leave;
    }
    btVector3 from, along, inverse;
};

StaticGrid::Entry StaticGrid::record(Shape shape, uint32_t item, const btVector3& a,
                                     const btVector3& b) {
    return {{a.x(), a.y(), a.z()}, item, {b.x(), b.y(), b.z()}, shape};
}

void StaticGrid::build(const std::vector<const btCollisionObject*>& objects) {
    owners_.clear();
    solids_.clear();
    large_.clear();
    cellStart_.clear();
    cellEntries_.clear();
    rays_ = 0;
    columns_ = rows_ = 0;
    std::vector<Bounds> bounds;
    std::vector<Entry> entries;
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    float sizes = 0.f;
    for (const btCollisionObject* o : objects) {
        // Rays pass through triggers.
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            continue;
        Bounds item;
        const btCollisionShape& shape = *o->getCollisionShape();
        const btTransform& at = o->getWorldTransform();
        shape.getAabb(at, item.low, item.high);
        const btVector3 slack(kSlack, kSlack, kSlack);
        item.low -= slack;
        item.high += slack;
        low.setMin(item.low);
        high.setMax(item.high);
        sizes += std::max(item.high.x() - item.low.x(), item.high.z() - item.low.z());

        const auto index = uint32_t(owners_.size());
        owners_.push_back({o, PhysicsProxy::of(o)->object, false});
        Solid solid;
        solid.at = at;
        Entry entry = record(Shape::Bounds, index, item.low, item.high);
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            solid.box = true;
            solid.halfExtents = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            if (at.getBasis() == btMatrix3x3::getIdentity())
                entry = record(Shape::UnturnedBox, index, at.getOrigin(), solid.halfExtents);
        } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            entry = record(Shape::Ball, index, at.getOrigin(), btVector3(radius, 0.f, 0.f));
        }
        solids_.push_back(solid);
        bounds.push_back(item);
        entries.push_back(entry);
    }
    triedBy_.assign(owners_.size(), 0);
    refreshLive();
    if (owners_.empty())
        return;
    // A few colliders per four cells where they are spread out (measured best for sight
    // rays among boxes), never cells smaller than the typical collider, which would list it
    // many times over.
    const float width = high.x() - low.x(), depth = high.z() - low.z();
    const float spread = std::sqrt(width * depth / float(owners_.size()));
    const float typical = sizes / float(owners_.size());
    cell_ = std::max({spread * 0.5f, typical, 1e-2f});
    while (long(std::ceil(width / cell_)) * long(std::ceil(depth / cell_)) > kMostCells)
        cell_ *= 2.f;
    columns_ = std::max(1, int(std::ceil(width / cell_)));
    rows_ = std::max(1, int(std::ceil(depth / cell_)));
    low_ = low;

    // Two passes: count each cell's colliders, then fill the cells' lists.
    auto span = [&](const Bounds& item, int& x0, int& x1, int& z0, int& z1) {
        x0 = std::clamp(int((item.low.x() - low_.x()) / cell_), 0, columns_ - 1);
        x1 = std::clamp(int((item.high.x() - low_.x()) / cell_), 0, columns_ - 1);
        z0 = std::clamp(int((item.low.z() - low_.z()) / cell_), 0, rows_ - 1);
        z1 = std::clamp(int((item.high.z() - low_.z()) / cell_), 0, rows_ - 1);
    };
    cellStart_.assign(size_t(columns_) * size_t(rows_) + 1, 0);
    std::vector<uint8_t> isLarge(owners_.size(), 0);
    for (uint32_t i = 0; i < owners_.size(); ++i) {
        int x0, x1, z0, z1;
        span(bounds[i], x0, x1, z0, z1);
        if (long(x1 - x0 + 1) * long(z1 - z0 + 1) > kLargeCells) {
            isLarge[i] = 1;
            large_.push_back(entries[i]);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                ++cellStart_[size_t(z) * size_t(columns_) + size_t(x) + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellEntries_.resize(cellStart_.back());
    std::vector<uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < owners_.size(); ++i) {
        if (isLarge[i])
            continue;
        int x0, x1, z0, z1;
        span(bounds[i], x0, x1, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                cellEntries_[filled[size_t(z) * size_t(columns_) + size_t(x)]++] = entries[i];
    }
}

void StaticGrid::refreshLive() {
    for (Owner& owner : owners_)
        owner.live = !owner.object->destroyed() && owner.object->activeInHierarchy();
}

void StaticGrid::accept(uint32_t item, btScalar fraction, const btVector3& normal,
                        SolidRay& ray) const {
    const Owner& owner = owners_[item];
    if (owner.live)
        ray.take(*owner.collider, *owner.object, fraction, normal);
}

void StaticGrid::offer(const Entry& entry, const Way& way, SolidRay& ray) const {
    btScalar fraction;
    btVector3 normal;
    switch (entry.shape) {
        case Shape::UnturnedBox:
            // Most boxes a cell offers lie off the ray: their bounds, tested with products,
            // turn them away before the exact test's divisions.
            if (way.meets(entry.a, entry.b, ray.fraction()) &&
                ray.nearerUnturnedBox(point(entry.a), point(entry.b), fraction, normal))
                accept(entry.item, fraction, normal, ray);
            return;
        case Shape::Ball:
            if (ray.nearerBall(point(entry.a), entry.b[0], fraction, normal))
                accept(entry.item, fraction, normal, ray);
            return;
        case Shape::Bounds:
            break;
    }
    if (triedBy_[entry.item] == rays_)
        return;
    triedBy_[entry.item] = rays_;
    float enter = 0.f, leave = ray.fraction();
    if (!way.clip(point(entry.a), point(entry.b), enter, leave))
        return;
    const Solid& solid = solids_[entry.item];
    if (!solid.box) {
        // Bullet's own test, which checks the owner itself.
        ray.visit(*owners_[entry.item].collider);
    } else if (ray.nearerBox(solid.at, solid.halfExtents, fraction, normal)) {
        accept(entry.item, fraction, normal, ray);
    }
}

void StaticGrid::cast(SolidRay& ray) const {
    if (owners_.empty())
        return;
    if (++rays_ == 0) {
        std::fill(triedBy_.begin(), triedBy_.end(), 0);
        rays_ = 1;
    }
    const Way way(ray.from(), ray.to());
    for (const Entry& entry : large_)
        offer(entry, way, ray);
    if (cellEntries_.empty())
        return;

    // The part of the ray over the grid, as fractions of the way from..to.
    const btVector3& from = way.from;
    const btVector3 high = low_ + btVector3(float(columns_) * cell_, 0.f, float(rows_) * cell_);
    float t = 0.f, end = ray.fraction();
    if (!way.clip(low_, high, t, end, 2))
        return;
    int cx = std::clamp(int((from.x() + way.along.x() * t - low_.x()) / cell_), 0, columns_ - 1);
    int cz = std::clamp(int((from.z() + way.along.z() * t - low_.z()) / cell_), 0, rows_ - 1);
    const int stepX = way.along.x() > 0.f ? 1 : -1, stepZ = way.along.z() > 0.f ? 1 : -1;
    // The fractions at which the ray crosses into the next column and row, and per cell.
    auto crossing = [&](int axis, int c, int step) {
        if (way.along[axis] == 0.f)
            return BT_LARGE_FLOAT;
        return (low_[axis] + float(c + (step > 0)) * cell_ - from[axis]) * way.inverse[axis];
    };
    float nextX = crossing(0, cx, stepX), nextZ = crossing(2, cz, stepZ);
    const float perX = cell_ * std::fabs(way.inverse.x());
    const float perZ = cell_ * std::fabs(way.inverse.z());
    // Read once: the offers below may not keep them in registers otherwise.
    const int columns = columns_, rows = rows_;
    const uint32_t* starts = cellStart_.data();
    const Entry* entries = cellEntries_.data();
    for (;;) {
        const size_t c = size_t(cz) * size_t(columns) + size_t(cx);
        for (uint32_t k = starts[c], last = starts[c + 1]; k < last; ++k)
            offer(entries[k], way, ray);
        const float leave = std::min(nextX, nextZ);
        // A hit before the next cell cannot be beaten by anything listed only further on.
        if (ray.fraction() <= leave || leave >= end)
            return;
        if (nextX < nextZ) {
            cx += stepX;
            nextX += perX;
        } else {
            cz += stepZ;
            nextZ += perZ;
        }
        if (cx < 0 || cx >= columns || cz < 0 || cz >= rows)
            return;
    }
}

}  // namespace stripes

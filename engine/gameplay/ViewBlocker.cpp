#include "engine/gameplay/ViewBlocker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes {
namespace {

using Cone = ViewBlocker::Cone;

// The cone grown by `ball` all round: each end moved out by it and the side pushed out by it
// square to the side, so the ball's centre meets the grown cone where the ball meets the cone
// (a little sooner only by the rims).
Cone grown(Cone c, float ball) {
    const float push = ball * std::sqrt(1.f + c.slope * c.slope);
    c.midRadius += push;
    c.halfHeight += ball;
    return c;
}

// How far a ray from `origin` along the unit `direction` goes before it first meets the
// cone's surface (infinity if it never does).
float meet(const Cone& c, Vec3 origin, Vec3 direction) {
    const Vec3 o = origin - c.middle;
    const float oUp = glm::dot(o, c.axis), dUp = glm::dot(direction, c.axis);
    const Vec3 oAcross = o - c.axis * oUp, dAcross = direction - c.axis * dUp;
    float first = std::numeric_limits<float>::infinity();
    const auto take = [&](float t) {
        if (t < 0.f || t >= first)
            return;
        const float up = oUp + t * dUp;
        const float rim = c.radiusAt(std::clamp(up, -c.halfHeight, c.halfHeight));
        if (std::abs(up) <= c.halfHeight + 1e-4f &&
            glm::length(oAcross + dAcross * t) <= rim + 1e-4f)
            first = t;
    };
    // The side: how far across from the axis equals the radius at that height.
    const float r0 = c.radiusAt(oUp);
    const float a = glm::dot(dAcross, dAcross) - c.slope * c.slope * dUp * dUp;
    const float b = glm::dot(oAcross, dAcross) - r0 * c.slope * dUp;
    const float k = glm::dot(oAcross, oAcross) - r0 * r0;
    if (std::abs(a) > 1e-8f) {
        const float h = b * b - a * k;
        if (h >= 0.f) {
            take((-b - std::sqrt(h)) / a);
            take((-b + std::sqrt(h)) / a);
        }
    } else if (std::abs(b) > 1e-8f) {
        take(-k / (2.f * b));
    }
    // The flat ends.
    if (std::abs(dUp) > 1e-8f) {
        take((c.halfHeight - oUp) / dUp);
        take((-c.halfHeight - oUp) / dUp);
    }
    return first;
}

}  // namespace

bool ViewBlocker::Cone::holds(Vec3 p) const {
    const Vec3 d = p - middle;
    const float up = glm::dot(d, axis);
    return std::abs(up) <= halfHeight && glm::length(d - axis * up) <= radiusAt(up);
}

const std::optional<Cone>& ViewBlocker::worldCone() const {
    const Shape shape{center, radius, topRadius, height};
    if (coneShape_ == shape && transform().lastWorldChange() <= coneAt_)
        return cone_;
    coneShape_ = shape;
    coneAt_ = Transform::changes();
    cone_.reset();
    const Mat4 m = transform().worldMatrix();
    const Vec3 up(m[1]);
    const float scaleUp = glm::length(up);
    const float scaleAcross = std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
    const float bottom = radius * scaleAcross;
    const float top = (topRadius < 0.f ? radius : topRadius) * scaleAcross;
    const float tall = height * scaleUp;
    if (bottom >= 0.f && top >= 0.f && tall > 0.f && bottom + top > 0.f) {
        Cone c{Vec3(m * Vec4(center, 1.f)), up / scaleUp, tall / 2.f, (bottom + top) / 2.f,
               (top - bottom) / tall};
        c.reach =
            std::sqrt(c.halfHeight * c.halfHeight + std::max(bottom, top) * std::max(bottom, top));
        c.pad = std::sqrt(2.f + c.slope * c.slope);
        cone_ = c;
    }
    return cone_;
}

std::optional<float> ViewBlocker::sweep(Vec3 from, Vec3 to, float ball) const {
    const std::optional<Cone>& cone = worldCone();
    if (!cone)
        return std::nullopt;
    const Cone& solid = *cone;
    const Vec3 way = to - from;
    const float length = glm::length(way);
    if (!(length > 1e-6f))
        return std::nullopt;
    const Vec3 direction = way / length;
    // A way that passes wide of the grown cone cannot touch it (the margin covers the surface
    // test's own).
    const float along = std::clamp(glm::dot(solid.middle - from, direction), 0.f, length);
    const Vec3 gap = from + direction * along - solid.middle;
    const float reach = solid.reach + ball * solid.pad + 1e-3f;
    if (glm::dot(gap, gap) > reach * reach)
        return std::nullopt;

    const Cone padded = grown(solid, ball);
    float met = std::numeric_limits<float>::infinity();
    if (!padded.holds(from)) {
        met = meet(padded, from, direction);
    } else if (!solid.holds(from)) {
        met = meet(solid, from, direction);  // starting within a ball of it: where it begins
    } else {
        met = std::max(meet(solid, from, direction) - ball, 0.f);  // the view is clear inside
    }
    return met <= length ? std::optional<float>(met) : std::nullopt;
}

void ViewBlocker::onEnable() {
    if (auto* g = GameplaySystem::of(world()))
        g->add(*this);
}

void ViewBlocker::onDisable() {
    if (auto* g = GameplaySystem::of(world()))
        g->remove(*this);
}

void ViewBlocker::describe(TypeBuilder<ViewBlocker>& type) {
    type.field("center", &ViewBlocker::center)
        .field("radius", &ViewBlocker::radius)
        .field("topRadius", &ViewBlocker::topRadius)
        .field("height", &ViewBlocker::height);
}

}  // namespace stripes

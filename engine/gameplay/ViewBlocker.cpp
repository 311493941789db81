#include "engine/gameplay/ViewBlocker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes {
namespace {

// Where a ray from `origin` along the unit `direction` first enters the ball, if ahead.
std::optional<float> enterBall(Vec3 origin, Vec3 direction, Vec3 centre, float radius) {
    const Vec3 oc = origin - centre;
    const float b = glm::dot(direction, oc);
    const float h = b * b - (glm::dot(oc, oc) - radius * radius);
    if (h < 0.f)
        return std::nullopt;
    const float t = -b - std::sqrt(h);
    return t >= 0.f ? std::optional<float>(t) : std::nullopt;
}

// Where the ray first enters the round side of the capsule between its two ends.
std::optional<float> enterSide(Vec3 origin, Vec3 direction, Vec3 low, Vec3 axis, float straight,
                               float radius) {
    const Vec3 oa = origin - low;
    const Vec3 across = direction - axis * glm::dot(direction, axis);
    const Vec3 off = oa - axis * glm::dot(oa, axis);
    const float a = glm::dot(across, across);
    if (a < 1e-10f)
        return std::nullopt;  // along the axis: only the ends can be met
    const float b = glm::dot(across, off);
    const float h = b * b - a * (glm::dot(off, off) - radius * radius);
    if (h < 0.f)
        return std::nullopt;
    const float t = (-b - std::sqrt(h)) / a;
    const float along = glm::dot(oa, axis) + t * glm::dot(direction, axis);
    return t >= 0.f && along >= 0.f && along <= straight ? std::optional<float>(t) : std::nullopt;
}

float distanceToSegment(Vec3 p, Vec3 low, Vec3 axis, float straight) {
    const float along = std::clamp(glm::dot(p - low, axis), 0.f, straight);
    return glm::distance(p, low + axis * along);
}

}  // namespace

std::optional<float> ViewBlocker::sweep(Vec3 from, Vec3 to, float ball) const {
    const Mat4 m = transform().worldMatrix();
    const Vec3 up(m[1]);
    const float scaleUp = glm::length(up);
    const float r = radius * std::max(glm::length(Vec3(m[0])), glm::length(Vec3(m[2])));
    if (!(r > 0.f) || !(scaleUp > 0.f))
        return std::nullopt;
    // Swept by a ball, the capsule is met where the ball's centre comes within its radius.
    const float reach = r + ball;
    const Vec3 axis = up / scaleUp;
    const float straight = std::max(height * scaleUp - 2.f * r, 0.f);
    const Vec3 low = Vec3(m * Vec4(center, 1.f)) - axis * (straight / 2.f);

    const Vec3 way = to - from;
    const float length = glm::length(way);
    if (!(length > 1e-6f) || distanceToSegment(from, low, axis, straight) < reach)
        return std::nullopt;
    const Vec3 direction = way / length;
    float first = std::numeric_limits<float>::infinity();
    for (const auto t : {enterBall(from, direction, low, reach),
                         enterBall(from, direction, low + axis * straight, reach),
                         enterSide(from, direction, low, axis, straight, reach)}) {
        if (t)
            first = std::min(first, *t);
    }
    return first <= length ? std::optional<float>(first) : std::nullopt;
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
        .field("height", &ViewBlocker::height);
}

}  // namespace stripes

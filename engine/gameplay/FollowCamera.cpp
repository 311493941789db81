#include "engine/gameplay/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace stripes {
namespace {

const Vec3 kUp(0.f, 1.f, 0.f);
// Never closer than this to the look point, even with scenery all round.
constexpr float kNearest = 1.f;

// The target's heading on the ground plane, radians (0 faces +Z, positive toward +X).
float headingOf(const Transform& t) {
    const Vec3 f = t.forward();
    return std::abs(f.x) + std::abs(f.z) > 1e-4f ? std::atan2(f.x, f.z) : 0.f;
}

float wrapAngle(float radians) {
    const float turn = glm::two_pi<float>();
    radians = std::fmod(radians + glm::pi<float>(), turn);
    if (radians < 0.f)
        radians += turn;
    return radians - glm::pi<float>();
}

// The share of a gap that easing at `rate` closes in `dt`, the same whatever the frame rate.
float share(float rate, float dt) {
    return rate > 0.f ? 1.f - std::exp(-rate * dt) : 1.f;
}

}  // namespace

void FollowCamera::setTarget(Object* target) {
    if (target) {
        target_ = target->ref();
        shot_.reset();
    } else {
        target_.reset();
    }
}

void FollowCamera::frame(Vec3 place, Vec3 lookAt) {
    target_.reset();
    shot_ = Shot{place, lookAt};
}

void FollowCamera::follow(float dt) {
    if (shot_) {
        transform().setPosition(glm::mix(transform().position(), shot_->place, share(damping, dt)));
        lookAt(shot_->lookAt);
        return;
    }
    if (const Object* t = target_.get())
        followTarget(*t, dt);
}

void FollowCamera::followTarget(const Object& target, float dt) {
    const Vec3 feet = target.transform().position();
    const float facing = headingOf(target.transform());
    if (!heading_)
        heading_ = facing;
    // Swing round behind a target that heads away; hold for one that comes back.
    const float gap = wrapAngle(facing - *heading_);
    const float away = std::max(0.f, std::cos(gap));
    *heading_ = wrapAngle(*heading_ + gap * away * away * share(turnDamping, dt));

    const Vec3 behind(std::sin(*heading_), 0.f, std::cos(*heading_));
    const Vec3 wanted = feet - behind * distance + kUp * height;
    unblocked_ = glm::mix(unblocked_.value_or(transform().position()), wanted, share(damping, dt));

    const Vec3 pivot = feet + kUp * lookAtHeight;
    const Vec3 offset = *unblocked_ - pivot;
    const float length = glm::length(offset);
    if (length > 1e-4f) {
        transform().setPosition(pivot + offset / length * clearReach(pivot, *unblocked_, dt));
    } else {
        transform().setPosition(*unblocked_);
    }
    lookAt(pivot);
}

float FollowCamera::clearReach(Vec3 pivot, Vec3 place, float dt) {
    const Vec3 offset = place - pivot;
    const float length = glm::length(offset);
    float blocked = length;
    if (const PhysicsWorld* physics = PhysicsWorld::of(world())) {
        if (auto hit = physics->sphereCast(pivot, offset, clearance, length))
            blocked = std::min(blocked, hit->distance);
    }
    if (const GameplaySystem* gameplay = GameplaySystem::of(world())) {
        if (auto d = gameplay->blockedView(pivot, place, clearance))
            blocked = std::min(blocked, *d);
    }
    const float clear = std::max(blocked, std::min(kNearest, length));
    // In at once, so scenery never fills the view; out gently, so the view does not jump,
    // and never past what is still in the way: free again only once all the way out.
    if (clear < reach_) {
        reach_ = clear;
    } else {
        reach_ = std::min(reach_ + returnSpeed * dt, clear);
        if (reach_ >= length)
            reach_ = std::numeric_limits<float>::infinity();
    }
    return std::min(reach_, length);
}

void FollowCamera::lookAt(Vec3 point) {
    const Vec3 look = point - transform().position();
    if (glm::length(glm::cross(look, kUp)) > 1e-4f)
        transform().setRotation(glm::quatLookAtLH(glm::normalize(look), kUp));
}

void FollowCamera::onEnable() {
    if (auto* g = GameplaySystem::of(world()))
        g->add(*this);
}

void FollowCamera::onDisable() {
    if (auto* g = GameplaySystem::of(world()))
        g->remove(*this);
}

void FollowCamera::describe(TypeBuilder<FollowCamera>& type) {
    type.field("target", &FollowCamera::target_)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("damping", &FollowCamera::damping)
        .field("lookAtHeight", &FollowCamera::lookAtHeight)
        .field("turnDamping", &FollowCamera::turnDamping)
        .field("clearance", &FollowCamera::clearance)
        .field("returnSpeed", &FollowCamera::returnSpeed);
}

}  // namespace stripes

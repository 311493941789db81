#include "engine/gameplay/FollowCamera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes {
namespace {

const Vec3 kUp(0.f, 1.f, 0.f);

// The target's facing on the ground plane; straight ahead (+Z) when it faces up or down.
Vec3 groundFacing(const Transform& t) {
    const Vec3 f = t.forward();
    const Vec3 flat(f.x, 0.f, f.z);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : Vec3(0.f, 0.f, 1.f);
}

}  // namespace

void FollowCamera::setTarget(Object* target) {
    if (target) {
        target_ = target->ref();
    } else {
        target_.reset();
    }
}

void FollowCamera::follow(float dt) {
    Object* t = target_.get();
    if (!t)
        return;
    const Vec3 feet = t->transform().position();
    const Vec3 wanted = feet - groundFacing(t->transform()) * distance + kUp * height;
    // Closes the same share of the gap per second whatever the frame rate.
    const float share = damping > 0.f ? 1.f - std::exp(-damping * dt) : 1.f;
    const Vec3 at = glm::mix(transform().position(), wanted, share);
    transform().setPosition(at);

    const Vec3 look = feet + kUp * lookAtHeight - at;
    if (glm::length(glm::cross(look, kUp)) > 1e-4f) {
        transform().setRotation(glm::quatLookAtLH(glm::normalize(look), kUp));
    }
}

void FollowCamera::onEnable() {
    if (auto* g = GameplaySystem::of(world()))
        g->add(*this);
}

void FollowCamera::onDisable() {
    if (auto* g = GameplaySystem::of(world()))
        g->remove(*this);
}

}  // namespace stripes

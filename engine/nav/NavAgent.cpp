/*
 * Keeps an agent's path state and leaves the planning to the NavigationSystem. setDestination asks
 * for a path and enters the agent in that system's list; remainingDistance reads the path, and
 * clearPath drops it together with the motion.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace stripes {

bool NavAgent::setDestination(const Vec3& destination) {
    if (!isActiveAndEnabled())
        return false;
    NavigationSystem* nav = world().service<NavigationSystem>();
    if (!nav || !nav->hasMesh())
        return false;
    // Behaviours re-aim at the same target every frame; the path in hand already leads there.
    const bool samePlace = glm::distance(destination, requested_) < 1e-4f;
    // A path that was cut short is planned again even for the same place, and so is one when the
    // navigation service has changed.
    if (hasPath_ && samePlace && !cutShort_ && trackedBy_ == nav)
        return true;
    if (!nav->plan(*this, destination))
        return false;
    // Keeps repeated calls from listing the agent twice.
    if (trackedBy_ != nav) {
        nav->agents_.push_back(refAs(this));
        trackedBy_ = nav;
    }
    return true;
}

float NavAgent::remainingDistance() const {
    // Without a path corners_ may be empty, so it must not be indexed.
    if (!hasPath_)
        return 0.f;
    const Vec3& corner = corners_[nextCorner_];
    // Height is ignored on the way to the next corner: one 3 m along x and 4 m along z, with a
    // tail of 10, gives 15.
    return std::hypot(corner.x - meshPosition_.x, corner.z - meshPosition_.z) +
           tailLength_[nextCorner_];
}

// The path is kept; only the motion is zeroed.
void NavAgent::setStopped(bool stopped) {
    if (!isActiveAndEnabled())
        return;
    stopped_ = stopped;
    if (stopped) {
        velocity_ = Vec3(0.f);
        currentSpeed_ = 0.f;
    }
}

// A disabled agent leaves the mesh: it forgets its path and starts afresh when enabled again.
void NavAgent::onDisable() {
    clearPath();
}

void NavAgent::clearPath() {
    corners_.clear();
    tailLength_.clear();
    nextCorner_ = 0;
    hasPath_ = false;
    cutShort_ = false;
    velocity_ = Vec3(0.f);
    currentSpeed_ = 0.f;
}

void NavAgent::describe(TypeBuilder<NavAgent>& type) {
    type.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("radius", &NavAgent::radius)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("autoBraking", &NavAgent::autoBraking);
}

}  // namespace stripes

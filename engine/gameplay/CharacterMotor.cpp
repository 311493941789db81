#include "engine/gameplay/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

namespace stripes {
namespace {

const Vec3 kUp(0.f, 1.f, 0.f);
constexpr float kStep = Clock::kFixedStep;  // Move runs once per physics step
// The ground ray starts this far above the feet, so a foot sunk a little still finds ground.
constexpr float kRayLift = 0.1f;
// While rising after a jump only ground this close counts, so the take-off is not undone.
constexpr float kRisingCheck = 0.01f;
// How fast a swimmer rises toward its floating depth: per metre below it, and at most.
constexpr float kBuoyancy = 6.f;
constexpr float kMostRise = 3.f;
// Rays that start inside the character pass through its own colliders a few times at most.
constexpr int kSelfPasses = 4;
constexpr float kPastSelf = 0.001f;
// A character making less than this share of the pace it asks for, for this long, is held by
// something it cannot pass: it stands rather than running on the spot.
constexpr float kStalledShare = 0.5f;
constexpr float kStallTime = 0.2f;

// Heading about the up axis, radians; 0 faces +Z, positive turns toward +X (right).
float yawOf(const Vec3& direction) {
    return std::atan2(direction.x, direction.z);
}

float wrapAngle(float radians) {
    const float turn = glm::two_pi<float>();
    radians = std::fmod(radians + glm::pi<float>(), turn);
    if (radians < 0.f)
        radians += turn;
    return radians - glm::pi<float>();
}

Vec3 flatDirection(const Vec3& v) {
    const Vec3 flat(v.x, 0.f, v.z);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : Vec3(0.f);
}

Animator* findAnimator(Object& object) {
    if (auto* a = object.get<Animator>())
        return a;
    for (auto& child : object.children()) {
        if (auto* a = findAnimator(*child))
            return a;
    }
    return nullptr;
}

}  // namespace

void CharacterMotor::Move(Vec3 move, bool crouch, bool jump) {
    if (glm::length(move) > 1.f)
        move = glm::normalize(move);
    lastMove_ = move;
    lastCrouch_ = crouch;
    lastJump_ = jump;

    RigidBody* body = object().get<RigidBody>();
    if (!body || body->isKinematic()) {
        animateHeld();
        return;
    }
    const Vec3 direction = flatDirection(move);
    const float amount = direction == Vec3(0.f) ? 0.f : glm::length(move);

    checkGround(*body);
    updateCrouch(crouch);
    showPace(direction, amount);
    turnToward(direction, amount);
    drive(*body, direction, amount, jump);
    floatUp(*body);
    animate(body->velocity().y);
}

void CharacterMotor::showPace(const Vec3& direction, float amount) {
    const Vec3 at = transform().position();
    const float asked = paceFor(amount) * (crouching_ ? crouchSpeedMultiplier : 1.f);
    // The ground the last step covered, whatever held back the rest.
    const Vec3 covered = lastPosition_ ? at - *lastPosition_ : direction * asked * kStep;
    const float made = glm::length(Vec3(covered.x, 0.f, covered.z)) / kStep;
    lastPosition_ = at;
    if (made < kStalledShare * asked)
        stalledFor_ += kStep;
    else
        stalledFor_ = 0.f;
    forwardAmount_ =
        stalledFor_ >= kStallTime ? amount * glm::clamp(made / asked, 0.f, 1.f) : amount;
}

void CharacterMotor::floatUp(RigidBody& body) {
    const std::optional<float> surface = waterSurface_;
    waterSurface_.reset();  // each step's water says so again
    swimming_ = false;
    if (!surface)
        return;
    const float below = *surface - swimDepth - transform().position().y;
    if (below <= 0.f)
        return;  // shallow: it wades on the bed
    // Deep: it rises to float with its back out of the water, held there against gravity.
    swimming_ = true;
    grounded_ = true;
    Vec3 v = body.velocity();
    v.y = std::min(below * kBuoyancy, kMostRise);
    if (auto* physics = PhysicsWorld::of(world()))
        v.y -= physics->gravity().y * kStep;
    body.setVelocity(v);
}

float CharacterMotor::paceFor(float amount) const {
    amount = glm::clamp(amount, 0.f, 1.f);
    const float pace = amount <= 0.5f ? walkSpeed * amount / 0.5f
                                      : glm::mix(walkSpeed, runSpeed, (amount - 0.5f) / 0.5f);
    return pace * moveSpeedMultiplier;
}

void CharacterMotor::checkGround(RigidBody& body) {
    if (!PhysicsWorld::of(world())) {
        grounded_ = true;
        return;
    }
    const bool rising = !grounded_ && body.velocity().y > 0.f;
    const float reach = rising ? kRisingCheck : groundCheckDistance;
    RaycastHit hit;
    grounded_ = castPastSelf(transform().position() + kUp * kRayLift, -kUp, kRayLift + reach, hit);
}

void CharacterMotor::updateCrouch(bool crouch) {
    if (crouch == crouching_)
        return;
    auto* capsule = object().get<CapsuleCollider>();
    if (crouch) {
        crouching_ = true;
        if (!capsule)
            return;
        standingHeight_ = capsule->height;
        standingCenter_ = capsule->center;
        const float low = standingHeight_ * crouchHeightMultiplier;
        // The feet stay where they are; the top comes down.
        capsule->setEnabled(false);
        capsule->height = low;
        capsule->center.y = standingCenter_.y - (standingHeight_ - low) * 0.5f;
        capsule->setEnabled(true);
        return;
    }
    if (capsule) {
        // Stay down under anything lower than the standing head.
        const float scale = Pose::of(object()).scale.y;
        const float from = capsule->center.y * scale;
        const float top = (standingCenter_.y + standingHeight_ * 0.5f) * scale;
        RaycastHit hit;
        if (castPastSelf(transform().position() + kUp * from, kUp, top - from, hit))
            return;
        capsule->setEnabled(false);
        capsule->height = standingHeight_;
        capsule->center = standingCenter_;
        capsule->setEnabled(true);
    }
    crouching_ = false;
}

void CharacterMotor::turnToward(const Vec3& direction, float amount) {
    if (direction == Vec3(0.f)) {
        turnAmount_ = 0.f;
        turnRate_ = 0.f;
        return;
    }
    const Vec3 facing = flatDirection(transform().forward());
    const float current = facing == Vec3(0.f) ? 0.f : yawOf(facing);
    const float toGo = wrapAngle(yawOf(direction) - current);
    turnAmount_ = toGo / glm::pi<float>();
    const float cap = glm::radians(glm::mix(stationaryTurnSpeed, movingTurnSpeed, amount));
    const float acceleration = glm::radians(turnAcceleration);
    float wanted = std::copysign(cap, toGo);
    if (acceleration > 0.f) {
        // Slow down in time to stop facing the move, and speed up no faster than allowed.
        wanted = std::copysign(std::min(cap, std::sqrt(2.f * acceleration * std::abs(toGo))), toGo);
        const float change = acceleration * kStep;
        turnRate_ = glm::clamp(wanted, turnRate_ - change, turnRate_ + change);
    } else {
        turnRate_ = wanted;
    }
    const float step = glm::clamp(turnRate_ * kStep, -std::abs(toGo), std::abs(toGo));
    transform().setRotation(glm::angleAxis(current + step, kUp));
}

void CharacterMotor::drive(RigidBody& body, const Vec3& direction, float amount, bool jump) {
    const float pace = paceFor(amount) * (crouching_ ? crouchSpeedMultiplier : 1.f);
    Vec3 velocity = direction * pace;
    velocity.y = body.velocity().y;
    if (grounded_ && jump) {
        velocity.y = jumpPower;
        grounded_ = false;
    } else if (!grounded_) {
        if (auto* physics = PhysicsWorld::of(world()))
            velocity.y += physics->gravity().y * (gravityMultiplier - 1.f) * kStep;
    }
    body.setVelocity(velocity);
}

void CharacterMotor::animate(float verticalVelocity) {
    Animator* a = animator();
    if (!a)
        return;
    a->setFloat("Forward", forwardAmount_);
    a->setFloat("Turn", turnAmount_);
    a->setBool("Crouch", crouching_);
    a->setBool("OnGround", grounded_);
    a->setFloat("Jump", grounded_ ? 0.f : verticalVelocity);
    if (grounded_) {
        // The leg that leads now is the one a jump takes off from.
        const float cycle = std::fmod(a->normalizedTime() + runCycleLegOffset, 1.f);
        a->setFloat("JumpLeg", (cycle < 0.5f ? 1.f : -1.f) * forwardAmount_);
    }
    a->setFloat("Speed", grounded_ && forwardAmount_ > 0.f ? animSpeedMultiplier : 1.f);
}

void CharacterMotor::animateHeld() {
    forwardAmount_ = 0.f;
    lastPosition_.reset();
    stalledFor_ = 0.f;
    turnAmount_ = 0.f;
    turnRate_ = 0.f;
    grounded_ = true;
    Animator* a = animator();
    if (!a)
        return;
    a->setFloat("Forward", 0.f);
    a->setFloat("Turn", 0.f);
    a->setBool("Crouch", false);
    a->setBool("OnGround", true);
    a->setFloat("Jump", 0.f);
}

Animator* CharacterMotor::animator() {
    if (!animator_) {
        if (Animator* a = findAnimator(object()))
            animator_ = a->refAs(a);
    }
    return animator_.get();
}

bool CharacterMotor::castPastSelf(Vec3 origin, Vec3 direction, float distance,
                                  RaycastHit& out) const {
    const PhysicsWorld* physics = PhysicsWorld::of(world());
    if (!physics)
        return false;
    float travelled = 0.f;
    for (int pass = 0; pass < kSelfPasses && distance > 0.f; ++pass) {
        auto hit = physics->raycast(origin, direction, distance);
        if (!hit)
            return false;
        if (!isSelf(hit->object)) {
            out = *hit;
            out.distance += travelled;
            return true;
        }
        const float skip = hit->distance + kPastSelf;
        origin += direction * skip;
        distance -= skip;
        travelled += skip;
    }
    return false;
}

bool CharacterMotor::isSelf(const Object* o) const {
    for (; o; o = o->parent()) {
        if (o == &object())
            return true;
    }
    return false;
}

void CharacterMotor::describe(TypeBuilder<CharacterMotor>& type) {
    type.field("movingTurnSpeed", &CharacterMotor::movingTurnSpeed)
        .field("stationaryTurnSpeed", &CharacterMotor::stationaryTurnSpeed)
        .field("turnAcceleration", &CharacterMotor::turnAcceleration)
        .field("swimDepth", &CharacterMotor::swimDepth)
        .field("jumpPower", &CharacterMotor::jumpPower)
        .field("gravityMultiplier", &CharacterMotor::gravityMultiplier)
        .field("runCycleLegOffset", &CharacterMotor::runCycleLegOffset)
        .field("moveSpeedMultiplier", &CharacterMotor::moveSpeedMultiplier)
        .field("animSpeedMultiplier", &CharacterMotor::animSpeedMultiplier)
        .field("groundCheckDistance", &CharacterMotor::groundCheckDistance)
        .field("walkSpeed", &CharacterMotor::walkSpeed)
        .field("runSpeed", &CharacterMotor::runSpeed)
        .field("crouchSpeedMultiplier", &CharacterMotor::crouchSpeedMultiplier)
        .field("crouchHeightMultiplier", &CharacterMotor::crouchHeightMultiplier);
}

}  // namespace stripes

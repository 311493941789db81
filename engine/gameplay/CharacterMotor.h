#pragma once
// The third-person character motor: turns a move vector, a crouch flag and a jump flag into
// the character's rigid-body velocity, its facing and its animator's parameters. The player
// controller calls Move once per physics step.
//
// The object's origin is taken to be at the character's feet. Each Move:
//  1. a move longer than 1 is shortened to length 1; its length is the move amount, its
//     horizontal part the direction;
//  2. the ground check: a short ray down from just above the feet (the character's own
//     colliders are passed through) finds ground within groundCheckDistance; while the body
//     rises (just after a jump) only touching ground counts;
//  3. crouch: the flag shrinks the capsule (if the object has one) and slows the pace; the
//     character stands up again only where a ray finds head room;
//  4. turning: the yaw goes toward the move direction, its rate easing in and out by
//     turnAcceleration (degrees per second squared) and never above a speed between
//     stationaryTurnSpeed (amount 0) and movingTurnSpeed (amount 1), in degrees per second,
//     so a short press turns a little and a held one turns steadily;
//  5. pace: the horizontal velocity follows the move direction at walkSpeed for amount 0.5
//     and runSpeed for amount 1 (proportionally below 0.5, in between above), times
//     moveSpeedMultiplier (and crouchSpeedMultiplier while crouched); the vertical velocity
//     is kept, with extra gravity (gravityMultiplier) while airborne;
//  6. jump: on the ground with the jump flag set, the vertical velocity becomes jumpPower;
//  7. swimming: in water deeper than swimDepth below the surface given for this step
//     (setWaterSurface), the character floats up to hang its feet swimDepth below it, held
//     there against gravity, and counts as grounded;
//  8. the animator on the object (or under it) gets "Forward" (the amount; but once the
//     character has made less than half the pace it asks for during 0.2 s, held by a wall or
//     a slope it cannot climb, the share of the amount it makes, so that it stands or walks
//     rather than running on the spot), "Turn" (the angle still to turn, a fraction of a half
//     turn, positive to the right), "Crouch", "OnGround", "Jump" (the vertical velocity while
//     airborne, 0 on the ground), "JumpLeg" (which leg leads in the run cycle, from
//     runCycleLegOffset) and "Speed" (animSpeedMultiplier while moving on the ground, else 1).
//
// A kinematic body is a character held still (before play starts): the motor then moves,
// turns and jumps nothing and shows the standing idle (Forward 0, Turn 0, Crouch false,
// OnGround true, Jump 0); the move and flags are still recorded. An object without a
// RigidBody is treated the same way. Without a physics world (a test world) the character
// counts as grounded. The body should have freezeRotation set, so contacts do not tip it over.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace stripes {

class Animator;
class CapsuleCollider;
class Object;
class RigidBody;
struct RaycastHit;

class CharacterMotor : public Component {
  public:
    static void describe(TypeBuilder<CharacterMotor>& type);

    float movingTurnSpeed = 150.f;      // degrees per second at full move
    float stationaryTurnSpeed = 100.f;  // degrees per second turning on the spot
    float turnAcceleration = 1200.f;    // degrees per second squared; 0 or less: no easing
    float jumpPower = 6.f;              // upward speed of a jump, units per second
    float gravityMultiplier = 2.f;      // gravity while airborne, times the world's
    float runCycleLegOffset = 0.2f;     // phase of the run cycle where the left leg leads
    float moveSpeedMultiplier = 1.f;
    float animSpeedMultiplier = 1.f;
    float groundCheckDistance = 0.3f;  // below the feet
    float walkSpeed = 2.f;             // units per second at move amount 0.5
    float runSpeed = 6.f;              // units per second at move amount 1
    float crouchSpeedMultiplier = 0.5f;
    float crouchHeightMultiplier = 0.5f;  // of the standing capsule height
    float swimDepth = 0.35f;              // how deep the feet hang below the water's surface afloat

    // The height of the water's surface where the character is, for the next Move only: the
    // caller tells it again every step it stays in the water.
    void setWaterSurface(float height) { waterSurface_ = height; }
    bool isSwimming() const { return swimming_; }

    void Move(Vec3 move, bool crouch, bool jump);

    // What the last Move received: the move after shortening, and the two flags.
    Vec3 lastMove() const { return lastMove_; }
    bool lastCrouch() const { return lastCrouch_; }
    bool lastJump() const { return lastJump_; }
    bool isGrounded() const { return grounded_; }
    bool isCrouching() const { return crouching_; }
    float forwardAmount() const { return forwardAmount_; }  // as the animator gets it
    float turnAmount() const { return turnAmount_; }

    // Horizontal speed for a move amount (0 to 1), before crouching slows it.
    float paceFor(float amount) const;

  private:
    void checkGround(RigidBody& body);
    void updateCrouch(bool crouch);
    void showPace(const Vec3& direction, float amount);
    void turnToward(const Vec3& direction, float amount);
    void drive(RigidBody& body, const Vec3& direction, float amount, bool jump);
    void floatUp(RigidBody& body);
    void animate(float verticalVelocity);
    void animateHeld();

    Animator* animator();
    // The first hit along a ray that is not on this character itself.
    bool castPastSelf(Vec3 origin, Vec3 direction, float distance, RaycastHit& out) const;
    bool isSelf(const Object* object) const;

    Vec3 lastMove_{0.f};
    bool lastCrouch_ = false;
    bool lastJump_ = false;
    bool grounded_ = true;
    bool crouching_ = false;
    float forwardAmount_ = 0.f;
    float turnAmount_ = 0.f;
    float turnRate_ = 0.f;              // radians per second, positive to the right
    std::optional<Vec3> lastPosition_;  // where the last step's Move found the character
    float stalledFor_ = 0.f;            // seconds below half the pace asked
    std::optional<float> waterSurface_;
    bool swimming_ = false;
    // The capsule as it stands, kept while crouched.
    float standingHeight_ = 0.f;
    Vec3 standingCenter_{0.f};
    Ref<Animator> animator_;
};

}  // namespace stripes

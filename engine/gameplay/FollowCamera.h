#pragma once
// A camera that follows its target from behind and above. Every frame, in the late work
// after behaviours and animation have moved things (GameplaySystem):
//  1. its heading swings toward the target's facing by `turnDamping`, strongest while the
//     target heads away from the camera and not at all while it heads toward it or across,
//     so a target that turns back runs toward the screen instead of dragging the camera
//     round in circles;
//  2. it closes in on the place `distance` behind that heading and `height` above the
//     target's feet, by `damping` (the share of the gap closed per second grows with it; 0
//     or less snaps);
//  3. it keeps its view clear: a ball of `clearance` swept from the point `lookAtHeight`
//     above the feet toward that place stops at the first piece of scenery or view blocker
//     (a tree's crown: see ViewBlocker.h), and the camera comes in to it at once, then eases back
//     out at `returnSpeed` metres per second once the way is free;
//  4. it looks at that point above the feet.
// Game time drives it, so a paused game holds it.
//
// A shot (frame) takes the camera off its target: it eases to a fixed place by `damping`,
// looking at a fixed point, until a new target is set.
//
// Scene fields: "target" (an object path), "distance", "height", "damping", "lookAtHeight",
// "turnDamping", "clearance", "returnSpeed".
// Without a target or a shot, or once the target is cleared or destroyed, the camera stays
// where it is.
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace stripes {

class Object;

class FollowCamera : public Component {
  public:
    static void describe(TypeBuilder<FollowCamera>& type);

    float distance = 6.f;
    float height = 2.5f;
    float damping = 5.f;
    float lookAtHeight = 1.f;
    float turnDamping = 2.f;
    float clearance = 0.3f;
    float returnSpeed = 2.f;

    // The object followed; null when none (or destroyed).
    Object* target() const { return target_.get(); }
    void setTarget(Object* target);
    // Stops following; the camera stays where it is.
    void clearTarget() { target_.reset(); }
    // Stops following and eases to `place`, looking at `lookAt`.
    void frame(Vec3 place, Vec3 lookAt);
    bool framing() const { return shot_.has_value(); }

    // Moves the camera on by `dt` seconds of game time.
    void follow(float dt);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    struct Shot {
        Vec3 place;
        Vec3 lookAt;
    };

    void followTarget(const Object& target, float dt);
    void lookAt(Vec3 point);
    // How far from `pivot` toward `place` the view is clear, eased back out after a pull-in.
    float clearReach(Vec3 pivot, Vec3 place, float dt);

    Ref<Object> target_;
    std::optional<Shot> shot_;
    std::optional<float> heading_;   // radians; taken from the target on the first frame
    std::optional<Vec3> unblocked_;  // where the camera would be with nothing in the way
    // How far out the view is clear since scenery last pulled the camera in; infinite while
    // nothing does.
    float reach_ = std::numeric_limits<float>::infinity();
};

}  // namespace stripes

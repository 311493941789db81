#pragma once
// A camera that follows its target from behind and above: every frame, in the late work
// after behaviours and animation have moved things (GameplaySystem), it closes in on the
// place `distance` behind the target's facing and `height` above its feet, by `damping`
// (the share of the gap closed per second grows with it; 0 or less snaps), and looks at the
// point `lookAtHeight` above the target. Game time drives it, so a paused game holds it.
//
// Scene fields: "target" (an object path), "distance", "height", "damping", "lookAtHeight".
// Without a target, or once it is cleared or destroyed, the camera stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace stripes {

class Object;

class FollowCamera : public Component {
  public:
    float distance = 6.f;
    float height = 2.5f;
    float damping = 5.f;
    float lookAtHeight = 1.f;

    // The object followed; null when none (or destroyed).
    Object* target() const { return target_.get(); }
    void setTarget(Object* target);
    // Stops following; the camera stays where it is.
    void clearTarget() { target_.reset(); }

    // Moves the camera on by `dt` seconds of game time.
    void follow(float dt);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend void registerGameplayTypes();

    Ref<Object> target_;
};

}  // namespace stripes

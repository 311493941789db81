#pragma once
// The on-screen joystick. The object's rectangle is the touch area; its child "Background"
// is the ring (the object itself when there is no such child) and the ring's child "Handle"
// the knob.
//
// Kinds: Fixed stays where the scene put it and is always shown; Floating jumps to where the
// touch begins and shows its ring only while held; Dynamic does too and also follows a finger
// that drags past its edge.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class Object;
class UiRect;

enum class JoystickKind { Fixed = 0, Floating = 1, Dynamic = 2 };

class Joystick : public Component {
  public:
    static void describe(TypeBuilder<Joystick>& type);

    JoystickKind kind = JoystickKind::Fixed;
    float handleRange = 1.f;  // how far the knob travels, in ring radii
    float deadZone = 0.f;     // output below this length reads as 0

    // The output, each from -1 to 1 (the vector is at most 1 long).
    float horizontal() const { return input_.x; }
    float vertical() const { return input_.y; }
    Vec2 direction() const { return input_; }

    // Output to (0, 0), knob back to the centre, and unless the kind is Fixed the ring hidden.
    void release();
    // Sets the output as a script's stick would (shortened to length 1) and moves the knob.
    void setInput(Vec2 value);

    // Driven by the event system with screen pixels.
    void beginDrag(int pointerId, Vec2 screenPoint);
    void drag(Vec2 screenPoint);
    int pointer() const { return pointer_; }  // the pointer driving it, -1 when none
    bool containsPoint(Vec2 screenPoint);

    // Shown: the "Background" child active, or the object's own image enabled.
    bool backgroundShown() const;

  protected:
    void onCreate() override;

  private:
    Object& background() const;
    Object* handle() const;
    void showBackground(bool on);
    void placeHandle();

    Vec2 input_{0.f};
    int pointer_ = -1;
};

}  // namespace stripes

#pragma once
// Turns pointer presses into button presses and joystick drags, and knows the selected UI
// object (the button pressed last).
//
// In beginFrame (after Input, which the app creates first) a pointer that goes down over a
// joystick's area drives that joystick until it goes up; otherwise a press is a down and an
// up over the same button. While a modal overlay is set (an interstitial on screen), every
// press goes to it only: buttons outside its hierarchy are neither hit nor pressed.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace stripes {

class Button;
class Joystick;
class Object;
class World;

class EventSystem : public System {
  public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The selected UI object; null when none or when it has been destroyed.
    Object* selected() const { return selected_.get(); }
    void setSelected(Object* object);

    // Presses the button on `object` as a touch would: only an active, enabled, interactable
    // button, and only inside the modal overlay while one is set. True when it was pressed.
    bool press(Object& object);

    // The topmost active, interactable button whose rectangle holds the point (screen
    // pixels); later objects in the hierarchy draw on top. Null when none.
    Button* hitTest(Vec2 screenPoint) const;

    // The overlay that takes every press while it is set, alive and active; null clears it.
    void setModal(Object* overlay);
    Object* modal() const;

    void beginFrame(World& world) override;
    // Presses the topmost uncovered button whose shortcut is that key.
    void pressShortcut(std::string_view key);

    // The live buttons (active and enabled), in no particular order; buttons join and leave
    // from their enable and disable hooks, so nothing walks the scene to find them.
    const std::vector<Ref<Button>>& buttons() const { return buttons_; }
    void add(Button& button);
    void remove(Button& button);

  private:
    bool insideModal(const Object& object) const;
    Joystick* joystickAt(Vec2 screenPoint) const;

    World& world_;
    Ref<Object> selected_;
    Ref<Object> modal_;
    std::map<int, Ref<Object>> pressedOn_;   // pointer id -> the button it went down on
    std::map<int, Ref<Joystick>> dragging_;  // pointer id -> the joystick it drives
    std::vector<Ref<Button>> buttons_;
};

}  // namespace stripes

#pragma once
// A button bound to one operation by name on the behaviours of a target object, with an
// optional whole-number argument:
//
//   { "type": "Button", "target": "Manager", "operation": "BusStatus", "argument": 2 }
//
// Without "argument" the operation is called with none. A binding whose operation no
// behaviour on the target has, or whose argument does not fit the operation, is an error when
// its scene loads (SentName.h); a button built in code with such a binding warns when pressed.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace stripes {

class Object;
class World;

class Button : public Behaviour {
  public:
    static void describe(TypeBuilder<Button>& type);

    Ref<Object> target;
    std::string operation;
    std::optional<int> argument;
    bool interactable = true;
    // Objects the press sets inactive once the operation has run (the dialog it closes).
    std::vector<Ref<Object>> deactivate;
    // A key (by its name, e.g. "Enter") that presses the button while nothing covers it, so
    // the whole game can be played from the keyboard.
    std::string shortcut;

    // What a press does: this object becomes the selected UI object, then the operation runs
    // on every behaviour of the target that has it. Ignores interactable and activation; the
    // event system checks those for presses that come from touches.
    void press();

    void sentNames(std::vector<SentName>& out) const override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void callOperation();
};

}  // namespace stripes

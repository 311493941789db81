/*
 * Turns each frame's pointers and key presses into joystick drags and button presses. A touch
 * going down is offered to a joystick first, then to a button, and what it landed on is remembered
 * by pointer id until the finger lifts. Shortcuts follow once the pointers are done. Touches and
 * shortcuts both end in press(), which checks the modal overlay, activation and interactable
 * before the button runs.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

// What a press lands on: the topmost live button or joystick under the point. Objects are
// drawn parent first, then children in order, so the last one found is on top.
struct Hit {
    Button* button = nullptr;
    Joystick* joystick = nullptr;
};

// Walks the whole subtree, a later match overwriting an earlier one. An inactive or destroyed
// object hides everything beneath it, but a point outside a parent's rect can still hit a child.
void hitIn(Object& o, Vec2 p, bool buttonsOnly, Hit& hit) {
    if (!o.activeInHierarchy() || o.destroyed())
        return;
    UiRect* rect = o.get<UiRect>();
    if (rect) {
        Button* b = o.get<Button>();
        Joystick* j = buttonsOnly ? nullptr : o.get<Joystick>();
        const bool pressable = b && b->isActiveAndEnabled() && b->interactable;
        // A stick already held by a pointer is passed over, so a second finger cannot take it.
        const bool draggable = j && j->isActiveAndEnabled() && j->pointer() < 0;
        if ((pressable || draggable) && rect->contains(p)) {
            // Both members are replaced together: a button above a joystick clears the joystick,
            // so joystickAt() returns null and the touch goes to the button.
            hit = pressable ? Hit{b, nullptr} : Hit{nullptr, j};
        }
    }
    for (auto& child : o.children())
        hitIn(*child, p, buttonsOnly, hit);
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    world_.addSystem(*this, SystemOrder::UiEvents);
    world_.provide<EventSystem>(*this);
    // Buttons already live join now, as they would have on enable.
    world_.forEachActive([this](Object& o) {
        if (!o.awake())
            return;
        for (Button* b : o.getAll<Button>()) {
            if (b->isActiveAndEnabled())
                add(*b);
        }
    });
}

// Adding a button twice keeps one entry, so the constructor's sweep and onEnable() may overlap.
void EventSystem::add(Button& button) {
    for (const Ref<Button>& b : buttons_) {
        if (b.unsafeGet() == &button)
            return;
    }
    buttons_.push_back(button.refAs(&button));
}

void EventSystem::remove(Button& button) {
    std::erase_if(buttons_, [&](const Ref<Button>& b) { return b.unsafeGet() == &button; });
}

EventSystem::~EventSystem() {
    world_.removeSystem(*this);
    world_.withdraw<EventSystem>(*this);
}

void EventSystem::setSelected(Object* object) {
    selected_ = object ? object->ref() : Ref<Object>();
}

void EventSystem::setModal(Object* overlay) {
    modal_ = overlay ? overlay->ref() : Ref<Object>();
}

// A hidden overlay blocks nothing, yet it stays remembered and confines input again once it is
// active.
Object* EventSystem::modal() const {
    Object* m = modal_.get();
    return m && m->activeInHierarchy() ? m : nullptr;
}

bool EventSystem::insideModal(const Object& object) const {
    const Object* m = modal();
    if (!m)
        return true;
    for (const Object* at = &object; at; at = at->parent()) {
        if (at == m)
            return true;
    }
    return false;
}

bool EventSystem::press(Object& object) {
    if (object.destroyed() || !insideModal(object))
        return false;
    Button* b = object.get<Button>();
    if (!b || !b->isActiveAndEnabled() || !b->interactable)
        return false;
    b->press();
    return true;
}

Button* EventSystem::hitTest(Vec2 screenPoint) const {
    Hit hit;
    if (Object* m = modal()) {
        hitIn(*m, screenPoint, true, hit);
    } else {
        for (auto& root : world_.roots())
            hitIn(*root, screenPoint, true, hit);
    }
    return hit.button;
}

Joystick* EventSystem::joystickAt(Vec2 screenPoint) const {
    Hit hit;
    if (Object* m = modal()) {
        hitIn(*m, screenPoint, false, hit);
    } else {
        for (auto& root : world_.roots())
            hitIn(*root, screenPoint, false, hit);
    }
    return hit.joystick;
}

void EventSystem::beginFrame(World& world) {
    const Input* input = world.service<Input>();
    if (!input)
        return;
    for (const Input::Pointer& p : input->pointers()) {
        if (p.down) {
            if (Joystick* j = joystickAt(p.position)) {
                j->beginDrag(p.id, p.position);
                dragging_[p.id] = j->refAs(j);
            } else if (Button* b = hitTest(p.position)) {
                pressedOn_[p.id] = b->object().ref();
            }
        }
        // This also runs in the frame the drag began, so a finger that went down and up within one
        // frame still releases its stick.
        if (auto it = dragging_.find(p.id); it != dragging_.end()) {
            Joystick* j = it->second.get();
            const bool driving = j && j->pointer() == p.id;
            if (driving && j->isActiveAndEnabled())
                j->drag(p.position);
            // A lifted finger lets the stick go, even when its controls were hidden meanwhile.
            if (driving && p.up)
                j->release();
            if (!driving || p.up)
                dragging_.erase(it);
        }
        if (p.up) {
            if (auto it = pressedOn_.find(p.id); it != pressedOn_.end()) {
                Object* downOn = it->second.get();
                // The entry goes whether or not the press counts; going down on one button and up
                // on another presses neither.
                pressedOn_.erase(it);
                Button* upOn = hitTest(p.position);
                if (downOn && upOn && &upOn->object() == downOn)
                    press(*downOn);
            }
        }
    }
    // Shortcuts are judged after the pointers, so they see whatever those presses opened or
    // closed.
    for (int k = 0; k < int(Key::Count); ++k) {
        if (input->pressed(Key(k)))
            pressShortcut(keyName(Key(k)));
    }
}

void EventSystem::pressShortcut(std::string_view key) {
    std::vector<Button*> bound;
    world_.forEachActive([&](Object& o) {
        if (Button* b = o.get<Button>(); b && b->shortcut == key && insideModal(o))
            bound.push_back(b);
    });
    // The topmost one that a touch on its middle would reach: nothing else lies over it.
    for (size_t i = bound.size(); i-- > 0;) {
        Button* b = bound[i];
        UiRect* rect = b->object().get<UiRect>();
        // hitTest() ignores buttons that are not interactable, so such a button is skipped and the
        // one found before it gets its turn. A button without a rect skips this test. At most one
        // button is pressed per key.
        if (rect && hitTest(rect->screenRect().centre()) != b)
            continue;
        press(b->object());
        return;
    }
}

}  // namespace stripes

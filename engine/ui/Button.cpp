/*
 * Turns a press into an operation sent by name to the target, then hides the objects listed in
 * `deactivate`. While enabled, the button is registered with the world's EventSystem if there is
 * one. Without that service press() still works, but nothing is selected.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Send.h"
#include "engine/core/SentName.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {

void Button::press() {
    if (auto* events = world().service<EventSystem>())
        events->setSelected(&object());
    // What the press closes goes after the call, so the call still sees it open.
    const std::vector<Ref<Object>> closing = deactivate;
    callOperation();
    // Only the local copy is used from here on, so the operation may change `deactivate` without
    // upsetting the loop.
    for (const Ref<Object>& o : closing) {
        if (o)
            o->setActive(false);
    }
}

void Button::callOperation() {
    if (operation.empty())
        return;
    if (!target) {
        Log::warn(object().path() + ": Button: operation \"" + operation + "\" has no target");
        return;
    }
    // No argument travels as an empty OpArg, which keeps it distinct from an argument of 0.
    if (send(*target, operation, argument ? OpArg(*argument) : OpArg{}) == 0) {
        Log::warn(object().path() + ": Button: operation \"" + operation +
                  "\": no behaviour on \"" + target->path() + "\" has it");
    }
}

void Button::onEnable() {
    if (auto* events = world().service<EventSystem>())
        events->add(*this);
}

void Button::onDisable() {
    if (auto* events = world().service<EventSystem>())
        events->remove(*this);
}

void Button::sentNames(std::vector<SentName>& out) const {
    if (operation.empty())
        return;  // selection only (an ad's call-to-action)
    // The target may be null here; the name is reported all the same.
    out.push_back({target.get(), operation, "Button.operation",
                   "button operation \"" + operation + "\"", argument});
}

void Button::describe(TypeBuilder<Button>& type) {
    type.field("target", &Button::target)
        .field("operation", &Button::operation)
        .field("argument", &Button::argument)
        .field("interactable", &Button::interactable)
        .field("deactivate", &Button::deactivate)
        .field("shortcut", &Button::shortcut);
}

}  // namespace stripes

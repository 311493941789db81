#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {
namespace {

const OperationInfo* operationOf(const Behaviour& b, std::string_view name) {
    const TypeInfo* info = b.typeInfo();
    return info ? info->operation(name) : nullptr;
}

std::vector<Behaviour*> behavioursWith(const Object& target, std::string_view operation) {
    std::vector<Behaviour*> out;
    for (Behaviour* b : target.getAll<Behaviour>()) {
        if (operationOf(*b, operation))
            out.push_back(b);
    }
    return out;
}

void collectBindingProblems(Object& o, std::vector<std::string>& out) {
    if (o.destroyed())
        return;
    for (const Button* b : o.getAll<Button>()) {
        if (auto problem = b->bindingProblem())
            out.push_back(o.path() + ": Button: " + *problem);
    }
    for (auto& child : o.children())
        collectBindingProblems(*child, out);
}

}  // namespace

void Button::press() {
    if (auto* events = world().service<EventSystem>())
        events->setSelected(&object());
    // What the press closes goes after the call, so the call still sees it open.
    const std::vector<Ref<Object>> closing = deactivate;
    callOperation();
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
    const std::vector<Behaviour*> receivers = behavioursWith(*target, operation);
    if (receivers.empty()) {
        Log::warn(object().path() + ": Button: " + *bindingProblem());
        return;
    }
    const OpArg arg = argument ? OpArg(*argument) : OpArg{};
    const auto targetToken = target->token();
    for (Behaviour* b : receivers) {
        if (!targetToken->alive)
            return;
        b->call(operation, arg);
    }
}

std::optional<std::string> Button::bindingProblem() const {
    if (operation.empty())
        return std::nullopt;  // selection only (an ad's call-to-action)
    const std::string op = "operation \"" + operation + "\"";
    if (!target)
        return op + " has no target";
    const std::vector<Behaviour*> receivers = behavioursWith(*target, operation);
    if (receivers.empty())
        return op + ": no behaviour on \"" + target->path() + "\" has it";
    const ArgKind kind = operationOf(*receivers.front(), operation)->arg;
    if (kind == ArgKind::None && argument) {
        return op + " takes no argument, but the binding gives " + std::to_string(*argument);
    }
    if (kind != ArgKind::None && !argument)
        return op + " takes an argument; the binding gives none";
    return std::nullopt;
}

void Button::onEnable() {
    if (auto* events = world().service<EventSystem>())
        events->add(*this);
}

void Button::onDisable() {
    if (auto* events = world().service<EventSystem>())
        events->remove(*this);
}

void Button::onStart() {
    if (auto problem = bindingProblem())
        Log::warn(object().path() + ": Button: " + *problem);
}

std::vector<std::string> validateBindings(World& world) {
    std::vector<std::string> problems;
    for (auto& root : world.roots())
        collectBindingProblems(*root, problems);
    return problems;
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

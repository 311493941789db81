#pragma once
// What a component sends by name when something happens (a press, an animation event, a
// tween's end), declared so that every such name in a scene or template is checked once, when
// the file loads, by the one rule below. Components declare theirs in
// Component::sentNames.
#include <optional>
#include <string>

namespace stripes {

class LoadContext;
class Object;

struct SentName {
    const Object* target = nullptr;  // where it goes; null when the component names no target
    std::string name;                // the operation it reaches
    std::string field;               // the component field that holds it: "Button.operation"
    std::string what;                // how a message names it: "button operation \"Play\""
    std::optional<int> argument;     // what it passes, if anything
};

// Checks every name sent from `root` and the objects under it, active or not: each must reach
// an operation of a behaviour on its target that takes an argument exactly when one is given.
// The first fault is a SceneError naming the file, the object and the field.
void checkSentNames(const Object& root, LoadContext& ctx);

}  // namespace stripes

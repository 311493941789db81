/*
 * Reports scene references that were left empty and switches objects on or off, doing nothing for
 * a reference that resolves to no object.
 */
#include "game/frontend/SceneWiring.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace stripes {

void SceneWiring::expect(bool wired, std::string_view owner, std::string_view field) {
    if (!wired)
        Log::warn(std::string(owner) + ": " + std::string(field) + " is not wired in the scene");
}

void SceneWiring::setActive(const Ref<Object>& object, bool active) {
    if (Object* o = object.get())
        o->setActive(active);
}

}  // namespace stripes

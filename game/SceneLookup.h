#pragma once
// Scene lookup at the moment of a call: the single live instance of a behaviour class. The
// game trusts its scenes to hold one, but a missing one is logged, not a crash.
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace stripes {

template <class T>
T* sceneLookup(World& world) {
    T* found = world.findObjectOfType<T>();
    if (!found) {
        const TypeInfo* info = TypeRegistry::global().find(typeid(T));
        Log::warn("No " + (info ? info->name : std::string(typeid(T).name())) +
                  " in the loaded scenes");
    }
    return found;
}

}  // namespace stripes

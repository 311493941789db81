/*
 * Finds the main camera by walking the object tree depth first, with its own stack instead of
 * recursion.
 */
#include "engine/gameplay/MainCamera.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace stripes {

Object* findMainCamera(World& world) {
    std::vector<Object*> stack;
    // Pushed last to first so the first root is popped first: roots A, B go on as B, A, and A's
    // whole subtree is searched before B.
    for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // An inactive object hides its whole subtree.
        if (o->destroyed() || !o->activeInHierarchy())
            continue;
        if (o->hasTag("MainCamera"))
            return o;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

}  // namespace stripes

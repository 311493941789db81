#pragma once
// The screens trust their scene data but never crash on a gap in it: each behaviour names its
// missing references once, at its start, and every step that needs one of them is skipped.
#include <string_view>

#include "engine/core/Ref.h"

namespace stripes {

class Object;

class SceneWiring {
  public:
    // Warns "<owner>: <field> is not wired in the scene" when `wired` is false.
    static void expect(bool wired, std::string_view owner, std::string_view field);
    // Sets a wired object's activation; a missing one is left alone.
    static void setActive(const Ref<Object>& object, bool active);
};

}  // namespace stripes

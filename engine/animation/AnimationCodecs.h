#pragma once
// Scene fields that name a clip table or an animator controller. Both are resolved through
// the world's AnimationSystem while the scene loads, so a missing or broken file stops the
// load with a message naming the scene, the object, the field and the file.
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipTable.h"
#include "engine/core/FieldCodec.h"

namespace stripes {

template <>
struct FieldCodec<ClipTableRef> {
    static void read(const Json& j, ClipTableRef& out, LoadContext& ctx);
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    static void read(const Json& j, AnimatorControllerRef& out, LoadContext& ctx);
};

}  // namespace stripes

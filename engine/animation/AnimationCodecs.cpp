/*
 * Turns a name in a scene field into the shared object that the world's AnimationSystem returns
 * for it. Both codecs pass through one helper and differ only in the lookup and in the kind word
 * for messages.
 */
#include "engine/animation/AnimationCodecs.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

template <class Out, class Load>
void resolve(const Json& j, Out& out, LoadContext& ctx, const char* kind, Load load) {
    readByName(j, out, ctx, kind, [&](const std::string& name) {
        auto* system = ctx.world().service<AnimationSystem>();
        if (!system)
            ctx.fail(std::string(kind) + " \"" + name + "\" needs an AnimationSystem");
        // The loader's error doesn't know which scene field asked for the file, so it is caught
        // here and reported again through ctx, with the kind and name in front.
        try {
            return load(*system, name);
        } catch (const SceneError& e) {
            ctx.fail(std::string(kind) + " \"" + name + "\": " + e.what());
        }
    });
}

}  // namespace

void FieldCodec<ClipTableRef>::read(const Json& j, ClipTableRef& out, LoadContext& ctx) {
    resolve(j, out, ctx, "clip table",
            [](AnimationSystem& s, const std::string& name) { return s.table(name); });
}

void FieldCodec<AnimatorControllerRef>::read(const Json& j, AnimatorControllerRef& out,
                                             LoadContext& ctx) {
    resolve(j, out, ctx, "animator controller",
            [](AnimationSystem& s, const std::string& name) { return s.controller(name); });
}

}  // namespace stripes

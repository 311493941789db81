/*
 * Turns a clip name in scene data into a shared clip handle. The lookup runs during loading, so an
 * AudioSystem must be registered with the world before such a field is read.
 */
#include "engine/audio/AudioCodecs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace stripes {

void FieldCodec<AudioClipRef>::read(const Json& j, AudioClipRef& out, LoadContext& ctx) {
    readByName(j, out, ctx, "sound clip", [&ctx](const std::string& name) {
        auto* audio = ctx.world().service<AudioSystem>();
        if (!audio)
            ctx.fail("sound clip \"" + name + "\" needs an AudioSystem");
        AudioClipRef clip = audio->clip(name);
        if (!clip)
            ctx.fail("no sound clip \"" + name + "\"");
        return clip;
    });
}

}  // namespace stripes

#include "engine/audio/AudioCodecs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace stripes {

void FieldCodec<AudioClipRef>::read(const Json& j, AudioClipRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string())
        ctx.fail("expected a sound clip name");
    const std::string name = j.get<std::string>();
    auto* audio = ctx.world().service<AudioSystem>();
    if (!audio)
        ctx.fail("sound clip \"" + name + "\" needs an AudioSystem");
    out = audio->clip(name);
    if (!out)
        ctx.fail("no sound clip \"" + name + "\"");
}

}  // namespace stripes

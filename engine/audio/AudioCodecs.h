#pragma once
// A scene field that names a clip: resolved through the world's AudioSystem while the scene
// loads; an unknown name stops the load naming the clip. Lists of clips use the list codec.
#include "engine/audio/AudioClipRef.h"
#include "engine/core/FieldCodec.h"

namespace stripes {

template <>
struct FieldCodec<AudioClipRef> {
    static void read(const Json& j, AudioClipRef& out, LoadContext& ctx);
};

}  // namespace stripes

#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {

void registerAudioTypes() {
    TypeRegistry::global()
        .add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("volume", &AudioSource::volume_)
        .field("music", &AudioSource::music_);
}

}  // namespace stripes

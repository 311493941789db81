/*
 * Enters the audio source component in the process-wide type registry under a fixed name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

namespace stripes {

void registerAudioTypes() {
    auto& types = TypeRegistry::global();
    types.describe<AudioSource>("AudioSource");
}

}  // namespace stripes

#include "game/frontend/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes {

void ClickSound::play(World& world) {
    Object* button = world.findActive("buttonclick");
    AudioSource* source = button ? button->get<AudioSource>() : nullptr;
    if (!source) {
        Log::warn("No active \"buttonclick\" with an audio source; the click is silent");
        return;
    }
    source->play();  // from its beginning, even while the last click still sounds
}

}  // namespace stripes

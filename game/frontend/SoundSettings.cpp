/*
 * Reads the two stored mute values and sets the mixer gains of the effects and music groups to 0
 * or 1, so it must run again after either value changes.
 */
#include "game/frontend/SoundSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/store/Preferences.h"
#include "game/progress/PrefKeys.h"

namespace stripes {

void applySoundSettings(World& world) {
    auto* audio = world.service<AudioSystem>();
    if (!audio)
        return;
    const bool effectsOff = Preferences::getInt(PrefKeys::Sound, 0) != 0;
    const bool musicOff = Preferences::getInt(PrefKeys::Music, 0) != 0;
    audio->mixer().setGroupGain(VoiceGroup::Effects, effectsOff ? 0.f : 1.f);
    audio->mixer().setGroupGain(VoiceGroup::Music, musicOff ? 0.f : 1.f);
}

}  // namespace stripes

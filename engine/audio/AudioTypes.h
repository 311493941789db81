#pragma once
// Registers "AudioSource" with its scene fields.
namespace stripes {

void registerAudioTypes();

}  // namespace stripes

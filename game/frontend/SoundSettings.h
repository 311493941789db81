#pragma once
// The player's sound and music settings made audible: "Sound" 1 silences every effect and
// "Music" 1 the music (both toggles show their crossed-out icon at 1), through the mixer's
// group gains. The keys and their values stay as the main menu stores them.
namespace stripes {

class World;

void applySoundSettings(World& world);

}  // namespace stripes

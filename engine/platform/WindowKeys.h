#pragma once
// How platform keys and controller buttons become the game's keys.
#include <optional>

#include "engine/input/Key.h"

namespace stripes {

// An SDL key code (layout-aware: the key that types "w" is W); nothing for keys the game
// does not name. The Android back button is Escape.
std::optional<Key> keyFromSdl(int sdlKeycode);

// A game controller button: A jumps (Space), X attacks (F), B and Back go back (Escape),
// Start confirms (Enter), the d-pad acts as the arrow keys.
std::optional<Key> keyFromControllerButton(int sdlButton);

}  // namespace stripes

#pragma once
// The whole game, headless, over a scratch copy of the assets whose build order starts with
// the scene "Fuzz": targets write a file there and load it as the game would.
#include "app/Runtime.h"

namespace stripes::fuzz {

Runtime& game();
// Loads scenes/Fuzz.json (build index 0) and plays a few frames of it.
void loadAndPlay(Runtime& runtime);

}  // namespace stripes::fuzz

#pragma once
// The whole game, headless, over a scratch copy of the assets whose build order starts with
// the scene "Fuzz": targets write a file there and load it as the game would. A target that
// plays it is declared WHOLE_GAME (CMakeLists.txt), which starts the game before its first input.
#include "app/Runtime.h"

namespace stripes::fuzz {

Runtime& game();
// Loads scenes/Fuzz.json (build index 0) and plays a few frames of it.
void loadAndPlay(Runtime& runtime);

}  // namespace stripes::fuzz

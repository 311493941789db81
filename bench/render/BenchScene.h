#pragma once
// A gameplay-sized world for the renderer's benchmarks: rolling ground, 200 trees, 20 walking
// characters, a lake, and the HUD with its stick, buttons, texts and minimap.
#include "engine/core/World.h"

namespace stripes::bench {

struct BenchCounts {
    int trees = 200;
    int characters = 20;
    // Trees past 60 m drawn with coarser meshes (in fewer sides), as the game's scenery is.
    bool farTrees = true;
};

// Fills the world (which needs Input, an EventSystem, a GameplaySystem and a ModelLibrary).
void buildBenchScene(World& world, BenchCounts counts = {});

}  // namespace stripes::bench

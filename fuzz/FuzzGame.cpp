/*
 * Creates one headless Runtime on the first call to game, hands the same one to later callers, and
 * steps it for three frames per load.
 */
#include "fuzz/FuzzGame.h"

#include "engine/core/Log.h"
#include "fuzz/FuzzScratch.h"

namespace stripes::fuzz {

Runtime& game() {
    static Runtime* runtime = [] {
        // Both scene files are written before the Runtime is constructed, so it starts from a
        // build order headed by Fuzz.
        writeFile(
            scratchAssets() / "scenes" / "build.json",
            R"({"scenes": ["Fuzz", "MainMenu", "LevelSelection", "BusSelection", "Gameplay"]})");
        writeFile(scratchAssets() / "scenes" / "Fuzz.json", R"({"objects": []})");
        Options options;
        options.headless = true;
        options.assetsDir = scratchAssets().string();
        options.dataDir = (scratch() / "data").string();
        options.seed = 1;
        return new Runtime(options);  // lives as long as the process
    }();
    return *runtime;
}

void loadAndPlay(Runtime& runtime) {
    runtime.start();
    for (int i = 0; i < 3; ++i)
        runtime.frame();
}

}  // namespace stripes::fuzz

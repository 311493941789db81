// Scene files: any text as scenes/Fuzz.json, loaded and played for a few frames.
#include "engine/core/LoadContext.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Runtime& runtime = fuzz::game();
    fuzz::writeFile(fuzz::scratchAssets() / "scenes" / "Fuzz.json", fuzz::text(data, size));
    try {
        fuzz::loadAndPlay(runtime);
    } catch (const SceneError&) {
        // A clear load error is the right answer to bad data.
    }
    return 0;
}

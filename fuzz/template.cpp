// Templates: any text as a template file, made into an object in a running scene and played
// for a few frames.
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Runtime& runtime = fuzz::game();
    World& world = runtime.world();
    const std::string file = "templates/Fuzz.json";
    try {
        // As SceneManager::instantiate does, without its cache of files already read.
        const Json objects =
            SceneManager::templateObjects(parseJson(fuzz::text(data, size), file), file);
        fuzz::loadAndPlay(runtime);
        for (Object* o : SceneReader::build(world, objects, file))
            world.awaken(*o);
        for (int i = 0; i < 3; ++i)
            runtime.frame();
    } catch (const SceneError&) {
    }
    return 0;
}

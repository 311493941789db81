// The UI asset lists: any text as both ui/textures.json and ui/materials.json (each reads its
// own key), loaded as start-up does.
#include "engine/core/LoadContext.h"
#include "engine/core/World.h"
#include "engine/ui/UiAssets.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto root = fuzz::scratch();
    std::filesystem::create_directories(root / "ui");
    fuzz::writeFile(root / "ui" / "textures.json", fuzz::text(data, size));
    fuzz::writeFile(root / "ui" / "materials.json", fuzz::text(data, size));
    World world;
    UiAssets assets(world);
    try {
        assets.load(root);
        for (const std::string& name : assets.textureNames())
            assets.texture(name);
    } catch (const SceneError&) {
    }
    return 0;
}

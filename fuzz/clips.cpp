// Clip tables, animator controllers and the sound list: any text read as each of them.
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipTable.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/JsonFile.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = "animation/fuzz.json";
    Json j;
    try {
        j = parseJson(fuzz::text(data, size), file);
    } catch (const SceneError&) {
        return 0;
    }
    auto table = std::make_shared<const ClipTable>();
    try {
        table = std::make_shared<const ClipTable>(ClipTable::parse(j, "fuzz", file));
    } catch (const SceneError&) {
    }
    try {
        // A controller may name the table just read, or one of the shipped ones.
        AnimatorController::parse(j, "fuzz", file, [&](const std::string& name) {
            return name == "fuzz" ? table
                                  : std::make_shared<const ClipTable>(ClipTable::load(
                                        std::filesystem::path(STRIPES_SOURCE_DIR) / "assets" /
                                            "animation" / (name + ".json"),
                                        name));
        });
    } catch (const SceneError&) {
    }
    try {
        AudioClips::parse(j, "audio/clips.json");
    } catch (const SceneError&) {
    }
    return 0;
}

// Settings and the build order: any text as settings.json and as scenes/build.json, read and
// checked as start-up does.
#include "engine/platform/Settings.h"
#include "engine/core/LoadContext.h"
#include "engine/scene/BuildOrder.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdSettings.h"
#include "engine/services/NetworkConditions.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "settings.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    try {
        const Settings settings = Settings::readFile(file.string());
        if (!checkAdSettings(settings)) {
            AdNetworkConfig::fromSettings(settings);
            NetworkConditions::fromSettings(settings, "Native");
        }
    } catch (const SceneError&) {
    }
    try {
        BuildOrder::readFile(file.string());
    } catch (const SceneError&) {
    }
    return 0;
}

// Loading the gameplay scene as the game does after tiger selection: the scene file with its
// world and ten levels, its navigation mesh, the binding check and every behaviour's creation.
// The budget is 100 ms on a desktop machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Preferences.h"

namespace stripes {
namespace {

void LoadGameplayScene(benchmark::State& state) {
    Log::setStderr(false);
    const auto data = std::filesystem::temp_directory_path() / "stripes-bench-scenes";
    std::filesystem::remove_all(data);
    Options options;
    options.headless = true;
    options.dataDir = data.string();
    options.assetsDir = STRIPES_SOURCE_DIR "/assets";
    {
        Runtime runtime(options);
        runtime.start();  // the main menu, which makes the managers that outlive loads
        Preferences::setInt("SelectedBus", 1);
        const int gameplay = *runtime.scenes().buildOrder().indexOf("Gameplay");
        for (auto _ : state) {
            runtime.scenes().loadNow(gameplay);
            benchmark::DoNotOptimize(runtime.world().roots().size());
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(LoadGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripes

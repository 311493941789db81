// Loading the gameplay scene as the game does: after tiger selection, whose loading screen has
// read the scene ahead on a worker thread; on a restart or the next level, a reload of the
// scene still parsed; and, for comparison, cold, reading and parsing it in the load. Each
// includes its navigation mesh, the binding check and every behaviour's creation. A frame
// of play has 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Preferences.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

enum class Way { Cold, ReadAhead, Reload };

void LoadGameplayScene(benchmark::State& state, Way way) {
    Log::setStderr(false);
    const test::ScratchDir scratch("bench-scenes");
    Options options;
    options.headless = true;
    options.dataDir = (scratch / "data").string();
    options.assetsDir = STRIPES_SOURCE_DIR "/assets";
    {
        Runtime runtime(options);
        runtime.start();  // the main menu, which makes the managers that outlive loads
        Preferences::setInt("SelectedBus", 1);
        SceneManager& scenes = runtime.scenes();
        const int gameplay = *scenes.buildOrder().indexOf("Gameplay");
        scenes.loadNow(gameplay);
        for (auto _ : state) {
            if (way != Way::Reload) {
                state.PauseTiming();
                scenes.loadNow(0);  // leaving the level forgets its file and its ground
                if (way == Way::ReadAhead) {
                    scenes.prepare(gameplay);
                    while (!scenes.prepared(gameplay))
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
                state.ResumeTiming();
            }
            scenes.loadNow(gameplay);
            benchmark::DoNotOptimize(runtime.world().roots().size());
        }
    }
}
BENCHMARK_CAPTURE(LoadGameplayScene, Cold, Way::Cold)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadGameplayScene, ReadAhead, Way::ReadAhead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadGameplayScene, Reload, Way::Reload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripes

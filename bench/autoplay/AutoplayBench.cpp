// The built-in player through all ten levels, headless at full simulation speed: the wall
// time of the whole run, with the game time it simulated as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/Runtime.h"
#include "app/drive/Autoplay.h"
#include "app/drive/DrivenRun.h"
#include "app/drive/Driver.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

void AutoplayAllLevels(benchmark::State& state) {
    Log::setStderr(false);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    double gameSeconds = 0;
    for (auto _ : state) {
        const test::ScratchDir scratch("bench-autoplay");
        Options options;
        options.headless = true;
        options.seed = 7;
        options.dataDir = (scratch / "data").string();
        options.assetsDir = STRIPES_SOURCE_DIR "/assets";
        Runtime runtime(options);
        runtime.start();
        Driver driver(runtime.world());
        Autoplay player(driver, 1, 10, quiet);
        const std::string failure =
            runDriven(runtime, player.run(), [&driver] { driver.closeAds(); });
        if (!failure.empty() || !player.allCompleted())
            state.SkipWithError("autoplay failed");
        gameSeconds = runtime.world().clock().time();
    }
    std::fclose(quiet);
    state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(AutoplayAllLevels)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace stripes

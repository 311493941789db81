// The renderer under the software GPU of a test machine (Mesa llvmpipe under Xvfb): frames a
// second of a gameplay-sized world at 1280x720, and the time from nothing to the first
// frame. Run with: xvfb-run -a -s "-screen 0 1920x1080x24" bench_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchRun.h"

namespace stripes {
namespace {

using bench::BenchRun;

void BM_GameplayFrame(benchmark::State& state) {
    std::unique_ptr<BenchRun> run;
    try {
        run = std::make_unique<BenchRun>(
            bench::BenchCounts{int(state.range(0)), 20, state.range(1) != 0});
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (int i = 0; i < 10; ++i)
        run->frame();
    for (auto _ : state)
        run->frame();
    const FrameStats& s = run->renderer->stats();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = double(s.triangles);
    state.counters["cpu_ms"] = s.cpuMilliseconds;
}
// Arguments: trees, and whether far trees are drawn coarser.
BENCHMARK(BM_GameplayFrame)
    ->Args({200, 1})
    ->Args({200, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        try {
            BenchRun run;
            run.frame();
        } catch (const WindowError& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The first frame of a gameplay-sized scene that was made (its models in the library) but
// kept out of sight for a second of frames (a loading screen), in which the renderer readies
// what it can: the frame a player would see hitch. cpu_ms is the renderer's own time for it.
void BM_FirstFrameOfAScene(benchmark::State& state) {
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<BenchRun> run;
        try {
            run = std::make_unique<BenchRun>();
        } catch (const WindowError& e) {
            state.SkipWithError(e.what());
            return;
        }
        std::vector<Object*> scene;
        for (auto& root : run->world.roots()) {
            if (root->activeSelf()) {
                scene.push_back(root.get());
                root->setActive(false);
            }
        }
        for (int i = 0; i < 60; ++i)
            run->frame();
        for (Object* root : scene)
            root->setActive(true);
        state.ResumeTiming();
        run->frame();
        state.PauseTiming();
        cpu += run->renderer->stats().cpuMilliseconds;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu / double(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_FirstFrameOfAScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace stripes

// Delayed calls and routine resumptions in bulk: scheduling, holding and running them.
#include <benchmark/benchmark.h>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace stripes {
namespace {

class Target : public Behaviour {
  public:
    int calls = 0;
    void Tick() { ++calls; }
    Routine Loop(float t) {
        for (;;)
            co_await seconds(t);
    }
};

void registerTarget() {
    TypeRegistry::global().add<Target>("BenchTarget").op("Tick", &Target::Tick);
}

constexpr int kCalls = 10000;

Target& awakeTarget(World& world) {
    registerTarget();
    Object& o = world.create("target");
    auto& t = o.add<Target>();
    world.awaken(o);
    world.frame(0.02f);
    return t;
}

void perCall(benchmark::State& state, int calls) {
    state.counters["per_call"] = benchmark::Counter(
        double(calls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Schedules 10,000 calls spread over 0.2 s, then one 0.25 s frame runs them all.
void BM_DelayedCallsScheduleAndRun(benchmark::State& state) {
    World world;
    Target& t = awakeTarget(world);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            t.invoke("Tick", 0.2f * float(i) / kCalls);
        world.frame(0.25f);
    }
    if (t.calls != kCalls * int(state.iterations()))
        state.SkipWithError("calls went missing");
    perCall(state, kCalls);
}
BENCHMARK(BM_DelayedCallsScheduleAndRun);

// Only the scheduling half: 10,000 calls into the queue (drained outside the timing).
void BM_DelayedCallsSchedule(benchmark::State& state) {
    World world;
    Target& t = awakeTarget(world);
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i)
            t.invoke("Tick", 1000.f + float(i));
        state.PauseTiming();
        world.scheduler().clear();
        state.ResumeTiming();
    }
    perCall(state, kCalls);
}
BENCHMARK(BM_DelayedCallsSchedule);

// A frame while 10,000 calls wait far in the future: holding them should cost nothing.
void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
    World world;
    Target& t = awakeTarget(world);
    for (int i = 0; i < kCalls; ++i)
        t.invoke("Tick", 1e6f + float(i));
    for (auto _ : state)
        world.frame(0.02f);
    state.counters["pending"] = double(world.scheduler().pending());
}
BENCHMARK(BM_FrameWithPendingDelayedCalls);

// 10,000 routine instances that each wait one frame at a time; every frame resumes all.
void BM_RoutineResumptions(benchmark::State& state) {
    World world;
    Target& t = awakeTarget(world);
    for (int i = 0; i < kCalls; ++i)
        t.startRoutine(t.Loop(0.f));
    for (auto _ : state)
        world.frame(0.02f);
    perCall(state, kCalls);
}
BENCHMARK(BM_RoutineResumptions);

}  // namespace
}  // namespace stripes

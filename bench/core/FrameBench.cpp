// What one frame costs per behaviour that has nothing to do: the floor under every scene.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace stripes {
namespace {

class Idle : public Behaviour {
  protected:
    void onFrame() override {}
    void onPhysicsStep() override {}
};

// Per behaviour: the frame's time divided by the number of behaviours.
void perBehaviour(benchmark::State& state, int behaviours) {
    state.counters["per_behaviour"] =
        benchmark::Counter(double(behaviours), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

// Flat roots, one behaviour each; a 0.02 s frame owes one physics step.
void BM_FrameIdleBehaviours(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        Object& o = world.create("idle");
        o.add<Idle>();
        world.awaken(o);
    }
    world.frame(0.02f);  // everything starts
    for (auto _ : state)
        world.frame(0.02f);
    perBehaviour(state, n);
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(100)->Arg(1000)->Arg(10000);

// The same count in a scene shape: 100 parents of 99 children, a tenth of them inactive.
void BM_FrameIdleScene(benchmark::State& state) {
    World world;
    int n = 0;
    for (int p = 0; p < 100; ++p) {
        Object& parent = world.create("parent");
        parent.add<Idle>();
        ++n;
        for (int c = 0; c < 99; ++c) {
            Object& child = world.create("child", &parent);
            child.add<Idle>();
            if (c % 10 == 0)
                child.setActive(false);
            ++n;
        }
        world.awaken(parent);
    }
    world.frame(0.02f);
    for (auto _ : state)
        world.frame(0.02f);
    perBehaviour(state, n);
}
BENCHMARK(BM_FrameIdleScene);

// An empty world: the fixed cost of a frame.
void BM_FrameEmptyWorld(benchmark::State& state) {
    World world;
    for (auto _ : state)
        world.frame(0.02f);
}
BENCHMARK(BM_FrameEmptyWorld);

}  // namespace
}  // namespace stripes

// The sight-ray workload as the game runs it: 5,000 static unit boxes standing at y = 0.5 on
// [-150, 150]^2 and N walkers, each an object with a behaviour that, every fixed step (0.02 s),
// casts a 10-unit ray forward and, on a miss, one backward, turns around on a hit and walks on
// at 3.5 units/s; walkers may leave the arena. Timed: whole world frames of one fixed step.
//
//   bench_physics --agents N   one run of 500 steps: "agents N: X ms/step, H hits/step"
//   bench_physics [gbench flags]  the Google Benchmark cases
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace stripes {
namespace {

constexpr float kHalfArena = 150.f;
constexpr int kBoxes = 5000;
constexpr float kStep = 0.02f;
constexpr float kPace = 3.5f;
constexpr float kSight = 10.f;
constexpr int kStepsPerRun = 500;
constexpr int kWarmUpSteps = 4;  // lets the broadphase settle the boxes in

class Walker : public Behaviour {
  public:
    Vec3 heading{0.f, 0.f, 1.f};
    long* hits = nullptr;

  protected:
    void onPhysicsStep() override {
        PhysicsWorld& physics = *PhysicsWorld::of(world());
        const Vec3 at = transform().position();
        auto hit = physics.raycast(at, heading, kSight);
        if (!hit)
            hit = physics.raycast(at, -heading, kSight);
        if (hit) {
            heading = -heading;
            ++*hits;
        }
        transform().setPosition(at + heading * (kPace * kStep));
    }
};

class Arena {
  public:
    explicit Arena(int walkers) {
        std::mt19937 rng(20240611u);
        std::uniform_real_distribution<float> across(-kHalfArena, kHalfArena);
        std::uniform_real_distribution<float> turn(0.f, 6.2831853f);
        for (int i = 0; i < kBoxes; ++i) {
            Object& o = world_.create("Box");
            o.transform().setLocalPosition(Vec3(across(rng), 0.5f, across(rng)));
            o.add<BoxCollider>();
            world_.awaken(o);
        }
        for (int i = 0; i < walkers; ++i) {
            Object& o = world_.create("Walker");
            o.transform().setLocalPosition(Vec3(across(rng), 0.5f, across(rng)));
            auto& w = o.add<Walker>();
            const float a = turn(rng);
            w.heading = Vec3(std::sin(a), 0.f, std::cos(a));
            w.hits = &hits_;
            world_.awaken(o);
        }
        for (int i = 0; i < kWarmUpSteps; ++i)
            world_.frame(kStep);
        hits_ = 0;
    }

    void step() { world_.frame(kStep); }
    long hits() const { return hits_; }

  private:
    World world_;
    PhysicsWorld physics_{world_};
    long hits_ = 0;
};

// One benchmark iteration is one step; a run is 500 of them on a fresh arena, so the time
// shown is the mean time per step.
void BM_SightRays(benchmark::State& state) {
    Arena arena(int(state.range(0)));
    for (auto _ : state)
        arena.step();
    state.counters["hits_per_step"] = double(arena.hits()) / double(state.iterations());
    // Seconds per agent and step: flat when the cost grows linearly with the agents.
    state.counters["per_agent"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_SightRays)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(kStepsPerRun)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The one-line form, for a side-by-side run with another engine doing the same work.
int runAgents(const char* count) {
    char* end = nullptr;
    const long n = std::strtol(count, &end, 10);
    if (!*count || *end || n < 0 || n > 1000000) {
        std::fprintf(stderr, "bench_physics: --agents needs a whole number, not \"%s\"\n", count);
        return 2;
    }
    Arena arena{int(n)};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRun; ++i)
        arena.step();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("agents %ld: %.4f ms/step, %.2f hits/step\n", n, took.count() / kStepsPerRun,
                double(arena.hits()) / kStepsPerRun);
    return 0;
}

}  // namespace
}  // namespace stripes

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--agents") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_physics: --agents needs a count\n");
                return 2;
            }
            return stripes::runAgents(argv[i + 1]);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

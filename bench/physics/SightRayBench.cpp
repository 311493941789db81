// The sight-ray workload: on a 300 x 300 arena, 5,000 static unit boxes at seeded random
// places and N walkers at random places. Every physics step (50 Hz) each walker casts a
// 10-unit ray forward and, when it misses, one backward; on a hit it turns around. Walkers
// go at 3.5 units/s and turn at the arena's edge. Timed: the physics world's step plus every
// walker's rays.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace stripes {
namespace {

constexpr float kArena = 300.f;
constexpr int kBoxes = 5000;
constexpr float kStep = 0.02f;
constexpr float kPace = 3.5f;
constexpr float kSight = 10.f;
constexpr int kStepsPerRun = 500;

struct Walker {
    Vec3 position;
    Vec3 heading;
};

class Arena {
  public:
    explicit Arena(int walkers) {
        std::mt19937 rng(20240611u);
        std::uniform_real_distribution<float> across(0.f, kArena);
        std::uniform_real_distribution<float> turn(0.f, 6.2831853f);
        for (int i = 0; i < kBoxes; ++i) {
            Object& o = world_.create("Box");
            o.transform().setLocalPosition(Vec3(across(rng), 0.5f, across(rng)));
            o.add<BoxCollider>();
            world_.awaken(o);
        }
        for (int i = 0; i < walkers; ++i) {
            const float a = turn(rng);
            walkers_.push_back(
                {Vec3(across(rng), 0.5f, across(rng)), Vec3(std::sin(a), 0.f, std::cos(a))});
        }
        // Let the broadphase settle the boxes into its tree of things that stand still.
        for (int i = 0; i < 4; ++i)
            physics_.fixedStep(world_, kStep);
    }

    int step() {
        physics_.fixedStep(world_, kStep);
        int hits = 0;
        for (Walker& w : walkers_) {
            auto hit = physics_.raycast(w.position, w.heading, kSight);
            if (!hit)
                hit = physics_.raycast(w.position, -w.heading, kSight);
            if (hit) {
                w.heading = -w.heading;
                ++hits;
            }
            w.position += w.heading * (kPace * kStep);
            if (w.position.x < 0.f || w.position.x > kArena || w.position.z < 0.f ||
                w.position.z > kArena) {
                w.heading = -w.heading;
            }
        }
        return hits;
    }

  private:
    World world_;
    PhysicsWorld physics_{world_};
    std::vector<Walker> walkers_;
};

// One benchmark iteration is one step; a run is 500 of them on a fresh arena, so the time
// shown is the mean time per step.
void BM_SightRays(benchmark::State& state) {
    Arena arena(int(state.range(0)));
    long hits = 0;
    for (auto _ : state)
        hits += arena.step();
    state.counters["hits_per_step"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_SightRays)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(kStepsPerRun)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stripes

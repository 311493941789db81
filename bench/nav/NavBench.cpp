// Navigation costs on a level-sized arena: 300 x 300 of gently rolling ground with boxes.
//  - AgentsWalking: 500 agents walking between random targets, time per 60 Hz frame
//    (what one frame of the navigation module costs; target under 2 ms).
//  - LoadBakedAsset: reading a baked asset of that arena.
//  - PlanAcrossTheArena: one setDestination across the arena (path search at once).
//  - BakeArena: the offline bake itself, for reference.
//  - BakeGameplayScene: the game's own bake of the shipped gameplay scene, from its file and
//    terrain, as done while a level loads when its asset is refused.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/JsonFile.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/SceneGeometry.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

constexpr float kArena = 300.f;

NavGeometry arena() {
    NavGeometry g;
    const int n = 101;
    std::vector<float> heights(size_t(n) * n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            heights[size_t(z) * n + x] =
                0.5f + 0.25f * std::sin(float(x) * 0.2f) * std::cos(float(z) * 0.15f);
        }
    }
    g.addHeightField(Vec3(0.f), n, kArena, kArena, 4.f, heights);
    Random random(7);
    for (int i = 0; i < 80; ++i) {
        const Vec3 size(random.range(1.f, 8.f), 3.f, random.range(1.f, 8.f));
        g.obstacles.push_back(
            {Vec3(random.range(10.f, kArena - 10.f), 2.f, random.range(10.f, kArena - 10.f)),
             size * 0.5f, glm::angleAxis(random.range(0.f, 3.1416f), Vec3(0, 1, 0))});
    }
    return g;
}

// The arena baked once into a scratch asset, removed when the run ends.
struct ArenaAsset {
    ArenaAsset() { NavMesh::bake(arena()).save(path); }
    const test::ScratchDir dir{"bench-arena"};
    const std::string path = (dir / "arena.navmesh").string();
};

const std::string& arenaAsset() {
    static const ArenaAsset asset;
    return asset.path;
}

Vec3 somewhere(Random& random) {
    return Vec3(random.range(2.f, kArena - 2.f), 2.f, random.range(2.f, kArena - 2.f));
}

// An agent object placed on the mesh at a random place, with a first random target.
NavAgent& walker(World& world, Random& random) {
    Object& o = world.create("Animal");
    NavAgent& agent = o.add<NavAgent>();
    world.awaken(o);
    do {
        o.transform().setPosition(somewhere(random));
    } while (!agent.setDestination(somewhere(random)));
    return agent;
}

void AgentsWalking(benchmark::State& state) {
    World world;
    NavigationSystem nav(world);
    nav.setMesh(NavMesh::load(arenaAsset()));
    Random random(11);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i)
        agents.push_back(&walker(world, random));
    long arrivals = 0;
    for (auto _ : state) {
        for (NavAgent* agent : agents) {
            if (agent->hasPath())
                continue;
            ++arrivals;
            while (!agent->setDestination(somewhere(random))) {
            }
        }
        world.frame(1.f / 60.f);
    }
    state.counters["arrivals"] = double(arrivals);
    state.counters["game_s"] = double(state.iterations()) / 60.0;
}
BENCHMARK(AgentsWalking)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void LoadBakedAsset(benchmark::State& state) {
    const std::string& path = arenaAsset();
    int polygons = 0;
    for (auto _ : state)
        polygons = NavMesh::load(path).polygonCount();
    state.counters["polygons"] = polygons;
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(LoadBakedAsset)->Unit(benchmark::kMillisecond);

void PlanAcrossTheArena(benchmark::State& state) {
    World world;
    NavigationSystem nav(world);
    nav.setMesh(NavMesh::load(arenaAsset()));
    Object& o = world.create("Animal");
    NavAgent& agent = o.add<NavAgent>();
    world.awaken(o);
    o.transform().setPosition(Vec3(5, 2, 5));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(agent.setDestination(flip ? Vec3(295, 2, 295) : Vec3(295, 2, 5)));
    }
    state.counters["path_length"] = agent.remainingDistance();
}
BENCHMARK(PlanAcrossTheArena)->Unit(benchmark::kMicrosecond);

void BakeArena(benchmark::State& state) {
    const NavGeometry g = arena();
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::bake(g).polygonCount());
}
BENCHMARK(BakeArena)->Unit(benchmark::kMillisecond)->Iterations(3);

void BakeGameplayScene(benchmark::State& state) {
    const std::filesystem::path assets = STRIPES_SOURCE_DIR "/assets";
    const std::filesystem::path scene = assets / "scenes" / "Gameplay.json";
    int polygons = 0;
    for (auto _ : state) {
        const std::string text = readDataFile(scene);
        polygons = NavMesh::bake(SceneGeometry(scene.string(), assets).read(text)).polygonCount();
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BakeGameplayScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace stripes

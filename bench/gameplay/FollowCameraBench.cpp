// The follow camera's frame in a wood like the game's: 150 trees spread over a 168 m square,
// each a trunk box and (when crowns are on) the three cut cones of a pine's crown, and the
// target running a wide circle through them. Timed: one camera frame (its casts included).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/World.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/ViewBlocker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace stripes {
namespace {

constexpr int kTrees = 150;
constexpr float kHalfSquare = 84.f;
constexpr float kFrame = 1.f / 60.f;

void followInAWood(benchmark::State& state) {
    const bool crowns = state.range(0) != 0;
    World world;
    PhysicsWorld physics(world);
    GameplaySystem gameplay(world);
    std::mt19937 rng(2024u);
    std::uniform_real_distribution<float> across(-kHalfSquare, kHalfSquare);
    const struct {
        float middle, radius, height;
    } tiers[] = {{2.535f, 1.885f, 2.21f}, {3.705f, 1.495f, 1.95f}, {4.81f, 1.04f, 1.82f}};
    for (int i = 0; i < kTrees; ++i) {
        Object& tree = world.create("Tree");
        tree.transform().setPosition(Vec3(across(rng), 0.f, across(rng)));
        auto& trunk = tree.add<BoxCollider>();
        trunk.center = Vec3(0.f, 3.f, 0.f);
        trunk.size = Vec3(0.9f, 6.f, 0.9f);
        for (const auto& t : tiers) {
            if (!crowns)
                break;
            auto& crown = tree.add<ViewBlocker>();
            crown.center = Vec3(0.f, t.middle, 0.f);
            crown.radius = t.radius;
            crown.topRadius = 0.f;
            crown.height = t.height;
        }
        world.awaken(tree);
    }
    Object& tiger = world.create("Tiger");
    world.awaken(tiger);
    Object& eye = world.create("Main Camera");
    FollowCamera& camera = eye.add<FollowCamera>();
    camera.setTarget(&tiger);
    world.awaken(eye);
    world.frame(kFrame);  // the trees settle into the physics world

    float angle = 0.f;
    for (auto _ : state) {
        angle += 6.f * kFrame / 60.f;  // 6 m/s round a circle of 60 m
        tiger.transform().setPosition(Vec3(60.f * std::cos(angle), 0.f, 60.f * std::sin(angle)));
        tiger.transform().setRotation(eulerDegrees(Vec3(0.f, -glm::degrees(angle), 0.f)));
        camera.follow(kFrame);
        benchmark::DoNotOptimize(eye.transform().position());
    }
}
BENCHMARK(followInAWood)->ArgName("crowns")->Arg(0)->Arg(1);

}  // namespace
}  // namespace stripes

// Rays into the level's ground, as the animals' sight rays (level, 10 units) and the
// characters' ground checks (straight down) cast them: the gameplay terrain alone, seeded
// random origins a little above its surface.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"

namespace stripes {
namespace {

struct Ray {
    Vec3 origin, direction;
    float length;
};

class Ground {
  public:
    Ground() {
        terrain_ = Terrain::load(STRIPES_SOURCE_DIR "/assets/terrain/Gameplay.json");
        Object& o = world_.create("Ground");
        o.add<TerrainCollider>().terrain = terrain_;
        world_.awaken(o);
        physics_.fixedStep(world_, 0.02f);
    }
    std::vector<Ray> rays(bool down, int count) const {
        std::mt19937 rng(7u);
        std::uniform_real_distribution<float> x(0.f, terrain_->size.x), z(0.f, terrain_->size.y);
        std::uniform_real_distribution<float> turn(0.f, 6.2831853f);
        std::vector<Ray> out;
        for (int i = 0; i < count; ++i) {
            const Vec3 at(x(rng), 0.f, z(rng));
            const float a = turn(rng);
            const Vec3 origin(at.x, terrain_->heightAt(at.x, at.z) + 1.f, at.z);
            out.push_back(down ? Ray{origin, Vec3(0.f, -1.f, 0.f), 2.f}
                               : Ray{origin, Vec3(std::sin(a), -0.05f, std::cos(a)), 10.f});
        }
        return out;
    }
    const PhysicsWorld& physics() const { return physics_; }

  private:
    World world_;
    PhysicsWorld physics_{world_};
    std::shared_ptr<const Terrain> terrain_;
};

void BM_TerrainRays(benchmark::State& state) {
    Ground ground;
    const std::vector<Ray> rays = ground.rays(state.range(0) == 1, 1000);
    long hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays)
            hits += ground.physics().raycast(r.origin, r.direction, r.length).has_value();
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations() * rays.size());
    state.SetItemsProcessed(state.iterations() * long(rays.size()));
}
// 0: sight rays, 1: ground checks; a thousand rays per iteration.
BENCHMARK(BM_TerrainRays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stripes

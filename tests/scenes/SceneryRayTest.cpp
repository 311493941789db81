// Rays through the scenery's grid, the tree of moving things and the walk over the ground's
// grid find what Bullet's own walk over every collider (and its triangles of the ground)
// finds, in the gameplay world as shipped and while it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

// Whether a point of the ground lies on a seam between two of its triangles (a cell's sides
// or its diagonal), where either triangle's normal is the surface's.
bool onGroundSeam(Object& ground, const Vec3& point) {
    const auto* collider = ground.get<TerrainCollider>();
    if (!collider)
        return false;
    const Terrain& terrain = *collider->terrain;
    const Vec2 cell = terrain.size / float(terrain.resolution - 1);
    const Vec3 local = point - ground.transform().position();
    const float x = local.x / cell.x - std::floor(local.x / cell.x);
    const float z = local.z / cell.y - std::floor(local.z / cell.y);
    const float seam = std::min({x, 1.f - x, z, 1.f - z, std::fabs(x + z - 1.f)});
    return seam < 1e-3f;
}

// Origins over the level's colliders and a little beyond it, from below the ground to well above
// it; every direction, with axis-aligned ones mixed in (the grid's edge cases), short and long.
void expectSameHits(World& world, int rays, unsigned seed) {
    const PhysicsWorld& physics = *PhysicsWorld::of(world);
    Vec3 low(1e9f), high(-1e9f);
    world.forEachActive([&](Object& o) {
        if (!o.get<Collider>())
            return;
        low = glm::min(low, o.transform().position());
        high = glm::max(high, o.transform().position());
    });
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.f, 1.f), signed1(-1.f, 1.f);
    int hits = 0, ties = 0;
    for (int i = 0; i < rays; ++i) {
        const Vec3 margin(20.f, 5.f, 20.f);
        const Vec3 origin =
            low - margin + (high - low + 2.f * margin) * Vec3(unit(rng), unit(rng), unit(rng));
        Vec3 direction(signed1(rng), signed1(rng) * 0.5f, signed1(rng));
        if (i % 7 == 0)
            direction = Vec3(0.f, i % 14 == 0 ? -1.f : 1.f, 0.f);
        else if (i % 7 == 1)
            direction = Vec3(i % 14 == 1 ? 1.f : 0.f, 0.f, i % 14 == 1 ? 0.f : -1.f);
        const float length = i % 3 == 0 ? 10.f : 1.f + 300.f * unit(rng);
        const auto fast = physics.raycast(origin, direction, length);
        const auto every = physics.raycastEveryCollider(origin, direction, length);
        ASSERT_EQ(fast.has_value(), every.has_value()) << "ray " << i;
        if (!fast)
            continue;
        ++hits;
        // The ground is walked in its grid's space, Bullet's triangles in the shape's: the
        // same surface, each placed with float rounding of a few parts in a hundred thousand.
        // That rounding is across the surface; along a ray that grazes it, it grows by one
        // over the cosine (a micrometre becomes millimetres), so the hit is checked to lie on
        // the surface the other walk found.
        const float across = std::fabs(glm::dot(glm::normalize(direction), every->normal));
        EXPECT_LT(std::fabs(fast->distance - every->distance) * across,
                  1e-4f + 5e-5f * every->distance)
            << "ray " << i;
        // Where two colliders meet (the corner of two walls) either is the nearest: the walks
        // differ only in the order they try them; so do two triangles of the ground at a seam.
        if (fast->object != every->object || (glm::length(fast->normal - every->normal) >= 5e-3f &&
                                              onGroundSeam(*every->object, every->point))) {
            ++ties;
            continue;
        }
        EXPECT_LT(glm::length(fast->normal - every->normal), 5e-3f) << "ray " << i;
    }
    // Rays that all miss would prove nothing.
    EXPECT_GT(hits, rays / 4);
    EXPECT_LE(ties, rays / 1000);
}

TEST(SceneryRays, FindWhatEveryColliderFindsInTheShippedLevel) {
    GameRun game;
    game.loadLevel(1);
    game.frame();
    expectSameHits(game.world(), 20000, 5u);
}

TEST(SceneryRays, FindWhatEveryColliderFindsWhileCharactersMove) {
    GameRun game;
    game.loadLevel(6);
    game.run(3.f);
    expectSameHits(game.world(), 5000, 9u);
}

}  // namespace
}  // namespace stripes::test

// Terrain files: any text as a height field, read, sampled and made into collision ground.
#include "engine/physics/Terrain.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "fuzz/FuzzScratch.h"

using namespace stripes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratch() / "terrain.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    std::shared_ptr<const Terrain> terrain;
    try {
        terrain = Terrain::load(file);
    } catch (const SceneError&) {
        return 0;
    }
    // For a positive size, samples run from -1/8 to 9/8 of x and from -1/7 to 9/7 of y, so points
    // beyond the edges are tried too.
    for (int i = -1; i <= 9; ++i)
        terrain->heightAt(terrain->size.x * float(i) / 8.f, terrain->size.y * float(i) / 7.f);

    World world;
    PhysicsWorld physics(world);
    Object& ground = world.create("Ground");
    // The terrain is set before awaken, so the collider has it when it wakes.
    ground.add<TerrainCollider>().terrain = terrain;
    world.awaken(ground);
    world.frame(0.05f);
    // Starts 10 above the terrain's height and travels height + 20 straight down, ending at -10.
    physics.raycast(Vec3(terrain->size.x / 2, terrain->height + 10, terrain->size.y / 2),
                    Vec3(0, -1, 0), terrain->height + 20);
    return 0;
}

#pragma once
// A height field: a square grid of `resolution` x `resolution` heights between 0 and 1,
// spanning `size` (width along +x, depth along +z) from its origin and rising to `height`.
// Stored in assets/terrain/<name>.json as
//   {"resolution": N, "size": [width, depth], "height": maxHeight, "heights": [N*N numbers]}
// with the heights row by row: z rows, x along each row.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace stripes {

class World;

class Terrain {
  public:
    int resolution = 0;
    Vec2 size{0.f};
    float height = 0.f;
    std::vector<float> heights;

    // Reads a terrain file; a SceneError naming the file when it is missing or malformed.
    static std::shared_ptr<const Terrain> load(const std::filesystem::path& file);
    // A terrain by name: terrain/<name>.json in the world's assets, or, in a world without
    // assets, `name` as a file path.
    static std::shared_ptr<const Terrain> named(const World& world, const std::string& name);
    // Checks the grid of a terrain made in code; a SceneError naming `what` when it is bad.
    static std::shared_ptr<const Terrain> make(Terrain terrain, const std::string& what);
    // Every terrain read from a file and still held (by a scene, or by a scene read ahead of
    // its load): what the renderer can get ready before a scene shows it.
    static std::vector<std::shared_ptr<const Terrain>> inMemory();

    // Height of the surface above the origin at (x, z) from the origin, on the same triangles
    // that collide; 0 outside the grid.
    float heightAt(float x, float z) const;
};

// Scene data names a terrain; an unknown or broken one fails the load. A scene read ahead
// reads its terrain too, which the load then finds in use.
template <>
struct FieldCodec<std::shared_ptr<const Terrain>> {
    static void read(const Json& j, std::shared_ptr<const Terrain>& out, LoadContext& ctx);
    static std::shared_ptr<const void> readAhead(const Json& j, const std::string& assetsRoot);
};

}  // namespace stripes

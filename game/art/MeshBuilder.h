#pragma once
// Builds one part's mesh from simple solids: boxes, tapered boxes, cylinders, cones and
// ellipsoids, each placed, coloured and mapped onto the part's texture. The colour and the
// texture mapping are a pen: they apply to the solids added after them.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace stripes::art {

// One row across a blade: the point on its bent middle line and how wide it is there.
struct BladeRow {
    Vec3 at;
    float width = 0.f;
};

// Where a solid sits in the mesh: its own frame scaled, turned, then moved.
struct Place {
    Vec3 position{0.f};
    Quat rotation = identityRotation();
    Vec3 scale{1.f};  // positive components only
};

Place at(Vec3 position);
Place at(Vec3 position, Vec3 eulerDegrees);

class MeshBuilder {
  public:
    // Multiplies the part's colour and texture for the solids that follow (white at first).
    MeshBuilder& color(Vec3 rgb);
    // The solids that follow sample a single point of the texture (a pale belly, a dark nose).
    MeshBuilder& uvPoint(Vec2 uv);

    // A box of `size` centred on its place.
    MeshBuilder& box(Vec3 size, const Place& at = {});
    // A box standing on its place, `bottom` (x, z) wide at y = 0, narrowing or widening to `top`
    // at y = height.
    MeshBuilder& taperedBox(Vec2 bottom, Vec2 top, float height, const Place& at = {});
    // A cylinder standing on its place, from y = 0 to y = height; a cone when topRadius is 0.
    // u runs around it, v up it.
    MeshBuilder& cylinder(float bottomRadius, float topRadius, float height, int sides,
                          const Place& at = {});
    // A cylinder (or cone) from point `from` to point `to`.
    MeshBuilder& limb(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides);
    // An ellipsoid with poles on its own Y axis; u runs around it, v from pole to pole.
    MeshBuilder& sphere(Vec3 radii, int slices, int stacks, const Place& at = {});

    // A flat blade with no thickness (a leaf, a frond) through `rows`, each as wide as given
    // across the place's X axis; a row of no width is a point. Both sides are made, each with
    // normals facing its own way, so it is seen and lit sensibly from above and below.
    MeshBuilder& blade(std::span<const BladeRow> rows, const Place& at = {});

    // Moves every vertex so far in or out by up to `amount` metres, the same for vertices that
    // share a position (a rock's lumps). Deterministic in `seed`.
    MeshBuilder& roughen(float amount, std::uint32_t seed);

    // Moves and stretches every vertex so far to fill the box round `like` exactly (a coarser
    // mesh made to stand where the full one does). Normals follow the stretch.
    MeshBuilder& fitTo(const Mesh& like);

    // The mesh with smooth normals, or with one normal per triangle (a faceted, low-poly look).
    std::shared_ptr<const Mesh> build() const;
    std::shared_ptr<const Mesh> buildFaceted() const;

  private:
    std::uint32_t addVertex(const Place& at, Vec3 p, Vec3 n, Vec2 uv);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addQuad(const Place& at, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);

    Mesh mesh_;
    Vec3 color_{1.f};
    std::optional<Vec2> uvPoint_;
};

}  // namespace stripes::art

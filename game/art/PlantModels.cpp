// Trees and grass. A tree is a bark trunk and a leafy crown, two parts so each takes its own
// texture; grass is one tuft of blades.
#include <algorithm>
#include <cmath>

#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/ArtNoise.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

const Vec3 kBark{0.55f, 0.42f, 0.32f};
constexpr float kGrowth = 1.3f;

// What a tree is built from, seen near or far.
struct TreeMeshes {
    std::shared_ptr<const Mesh> trunk, crown;
};

Model tree(const char* name, TreeMeshes near, TreeMeshes far, float shadow) {
    Model m;
    m.name = name;
    m.parts = {makePart(part::trunk, std::move(near.trunk), {0, 0, 0}, texture::bark),
               makePart(part::crown, std::move(near.crown), {0, 0, 0}, texture::leaves)};
    seenFarAs(m.parts[0], std::move(far.trunk));
    seenFarAs(m.parts[1], std::move(far.crown));
    // Built at a handy size, grown to stand over the tiger like the forest's real trees.
    for (ModelPart& p : m.parts)
        p.scale = Vec3(kGrowth);
    m.shadowRadius = shadow * kGrowth;
    return m;
}

// The crown's cones take `sides` sides (in fours, so that a far crown reaches as far out as the
// full one), the trunk two thirds of that.
TreeMeshes pineMeshes(int sides) {
    MeshBuilder trunk;
    trunk.color(kBark).cylinder(0.2f, 0.08f, 3.6f, sides * 2 / 3);
    MeshBuilder crown;
    const struct {
        float base, radius, height;
        Vec3 shade;
    } tiers[] = {{1.1f, 1.45f, 1.7f, {0.3f, 0.5f, 0.32f}},
                 {2.1f, 1.15f, 1.5f, {0.34f, 0.56f, 0.35f}},
                 {3.0f, 0.8f, 1.4f, {0.38f, 0.62f, 0.38f}}};
    for (const auto& t : tiers)
        crown.color(t.shade).cylinder(t.radius, 0.f, t.height, sides, at({0, t.base, 0}));
    return {trunk.build(), crown.build()};
}

Model pine() {
    return tree("tree_pine", pineMeshes(12), pineMeshes(8), 1.3f);
}

// The crown's clumps are spheres of `slices` sides and `stacks` rings; a far crown is fitted to
// the box of the full one (`like`), as its lumps fall elsewhere.
TreeMeshes broadleafMeshes(int trunkSides, int slices, int stacks, const Mesh* like = nullptr) {
    MeshBuilder trunk;
    trunk.color(kBark)
        .cylinder(0.3f, 0.18f, 2.6f, trunkSides)
        .limb({0, 1.9f, 0}, {0.9f, 3.1f, 0.2f}, 0.13f, 0.07f, std::max(trunkSides - 3, 4))
        .limb({0, 2.2f, 0}, {-0.7f, 3.3f, -0.4f}, 0.12f, 0.06f, std::max(trunkSides - 3, 4));
    MeshBuilder crown;
    const struct {
        Vec3 centre;
        float radius;
    } clumps[] = {{{0, 3.6f, 0}, 1.5f},
                  {{1.1f, 3.2f, 0.3f}, 1.1f},
                  {{-0.9f, 3.4f, -0.5f}, 1.1f},
                  {{0.2f, 4.4f, -0.2f}, 1.0f},
                  {{-0.2f, 3.1f, 0.9f}, 1.0f}};
    std::uint32_t seed = 11;
    for (const auto& c : clumps) {
        const float shade = 0.85f + 0.3f * hashUnit(hash3(seed, 0, 0, 5));
        crown.color(Vec3(0.42f, 0.68f, 0.3f) * shade)
            .sphere(Vec3(c.radius, c.radius * 0.85f, c.radius), slices, stacks, at(c.centre));
        ++seed;
    }
    crown.roughen(0.12f, 21);
    if (like)
        crown.fitTo(*like);
    return {trunk.build(), crown.buildFaceted()};
}

Model broadleaf() {
    TreeMeshes near = broadleafMeshes(9, 9, 6);
    TreeMeshes far = broadleafMeshes(5, 5, 4, near.crown.get());
    return tree("tree_broadleaf", std::move(near), std::move(far), 1.8f);
}

// The trunk leans and curves in six segments (three far, in fewer sides), with the crown of
// fronds and coconuts at its top. A far frond is one flat blade through the same bend, as the
// thickness of the full one's boxes is lost at that distance anyway.
TreeMeshes palmMeshes(bool far) {
    MeshBuilder trunk;
    trunk.color(kBark);
    Vec3 p{0, 0, 0};
    float radius = 0.17f;
    const int step = far ? 2 : 1;
    for (int i = 0; i < 6; i += step) {
        Vec3 next = p;
        for (int j = i; j < i + step; ++j)
            next += Vec3(0.08f + 0.04f * float(j), 0.8f, 0.f);
        const float taper = std::pow(0.9f, float(step));
        trunk.limb(p, next, radius, radius * taper, far ? 5 : 7);
        p = next;
        radius *= taper;
    }
    MeshBuilder crown;
    // Each frond: a leaf blade drooping out from the top, in two bends.
    const Vec3 base{0, 0, 0.05f}, bend{0, 0.41f, 1.13f};
    const Quat rise = eulerDegrees({70.f, 0, 0}), droop = eulerDegrees({110.f, 0, 0});
    const float rootWidth = 0.25f, midWidth = 0.6f, tipLength = 1.1f;
    for (int i = 0; i < 8; ++i) {
        const float yaw = 45.f * float(i) + 10.f * hashUnit(hash3(i, 0, 0, 3));
        crown.color(Vec3(0.36f, 0.62f, 0.28f) * (0.9f + 0.2f * hashUnit(hash3(i, 1, 0, 3))));
        const Quat turn = eulerDegrees({0, yaw, 0});
        if (far) {
            // Rolled a little either way, so that a frond seen from its side is still a
            // sliver and not a line too thin to draw.
            const BladeRow rows[] = {
                {base, rootWidth}, {bend, midWidth}, {bend + droop * Vec3(0, tipLength, 0), 0.f}};
            crown.blade(rows, {p, turn * eulerDegrees({0, 0, i % 2 ? 10.f : -10.f})});
        } else {
            crown
                .taperedBox({rootWidth, 0.03f}, {midWidth, 0.03f}, 1.2f,
                            {p + turn * base, turn * rise})
                .taperedBox({midWidth, 0.03f}, {0.05f, 0.02f}, tipLength,
                            {p + turn * bend, turn * droop});
        }
    }
    crown.color({0.45f, 0.32f, 0.18f});
    for (int i = 0; i < 3; ++i) {
        const Quat turn = eulerDegrees({0, 120.f * float(i), 0});
        crown.sphere(Vec3(0.12f), far ? 4 : 6, far ? 2 : 4, at(p + turn * Vec3(0, -0.15f, 0.16f)));
    }
    return {trunk.build(), crown.build()};
}

Model palm() {
    return tree("tree_palm", palmMeshes(false), palmMeshes(true), 1.6f);
}

Model grass() {
    MeshBuilder blades;
    for (int i = 0; i < 14; ++i) {
        const float r = hashUnit(hash3(i, 0, 0, 17)), h = hashUnit(hash3(i, 1, 0, 17));
        const float yaw = 360.f * float(i) / 14.f + 20.f * r;
        const Quat turn = eulerDegrees({0, yaw, 0});
        blades.color(Vec3(0.45f, 0.72f, 0.3f) * (0.8f + 0.4f * h))
            .cylinder(0.03f, 0.f, 0.3f + 0.25f * h, 4,
                      {turn * Vec3(0, 0, 0.06f * r), turn * eulerDegrees({15.f + 25.f * r, 0, 0})});
    }
    Model m;
    m.name = "grass";
    m.parts = {makePart("blades", blades.build(), {0, 0, 0}, texture::grass)};
    m.shadowRadius = 0.001f;  // a faint blot at most: tufts stand in their thousands
    return m;
}

}  // namespace

void addPlantModels(ModelLibrary& library) {
    library.add(pine());
    library.add(broadleaf());
    library.add(palm());
    library.add(grass());
}

}  // namespace stripes::art

// The tigers and the tigress: one body plan, drawn with a striped fur texture. The player's
// tiger wears whichever of the four skins the shop picked (its renderer swaps the texture).
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

const Vec3 kNose{0.12f, 0.08f, 0.08f};
const Vec3 kEye{0.55f, 0.45f, 0.1f};
const Vec3 kTailTip{0.1f, 0.08f, 0.07f};

// Every length in the meshes and pivots is multiplied by s, so a resized cat keeps its proportions
// and its paws stay on the ground.
struct FelineBuild {
    float s;    // overall size; 1 is a grown male, about 2.7 m nose to tail tip
    bool ruff;  // the male's wide cheek ruff
};

// Overlapping barrel, chest and haunches plus a neck, all placed around the body's pivot. The neck
// runs forward to z 0.8, just short of the head's pivot at 0.84, so the head can turn without
// opening a gap.
std::shared_ptr<const Mesh> bodyMesh(const FelineBuild& f) {
    const float s = f.s;
    MeshBuilder b;
    b.sphere(Vec3(0.25f, 0.62f, 0.27f) * s, 12, 8, {Vec3(0, 0, -0.02f) * s, alongZ()})
        .sphere(Vec3(0.26f, 0.3f, 0.29f) * s, 10, 7, {Vec3(0, 0.02f, 0.36f) * s, alongZ()})
        .sphere(Vec3(0.24f, 0.28f, 0.27f) * s, 10, 7, {Vec3(0, 0.f, -0.4f) * s, alongZ()})
        .limb(Vec3(0, 0.06f, 0.52f) * s, Vec3(0, 0.2f, 0.8f) * s, 0.19f * s, 0.15f * s, 10);
    return b.build();
}

std::shared_ptr<const Mesh> headMesh(const FelineBuild& f) {
    const float s = f.s;
    MeshBuilder b;
    b.sphere(Vec3(0.19f, 0.18f, 0.18f) * s, 10, 7, {Vec3(0, 0.03f, 0.06f) * s, alongZ()});
    for (float side : {-1.f, 1.f}) {
        // A top radius of zero makes each ear a cone, and the sign of side tips it outwards by 20
        // degrees.
        b.cylinder(0.065f * s, 0.f, 0.1f * s, 6,
                   at(Vec3(side * 0.12f, 0.16f, 0.f) * s, {0.f, 0.f, -side * 20.f}));
    }
    // Set after the skull and ears, so those keep the striped fur and the cheeks and muzzle take
    // the pale spot.
    b.uvPoint(kPaleSpot)
        .sphere(Vec3(f.ruff ? 0.23f : 0.2f, 0.12f, 0.12f) * s, 10, 5, at(Vec3(0, -0.05f, 0.1f) * s))
        .sphere(Vec3(0.11f, 0.08f, 0.11f) * s, 8, 5, at(Vec3(0, -0.04f, 0.24f) * s));
    b.color(kNose).sphere(Vec3(0.045f, 0.03f, 0.03f) * s, 6, 4, at(Vec3(0, 0.01f, 0.33f) * s));
    b.color(kEye);
    for (float side : {-1.f, 1.f})
        b.sphere(Vec3(0.03f) * s, 6, 4, at(Vec3(side * 0.085f, 0.08f, 0.2f) * s));
    return b.build();
}

std::shared_ptr<const Mesh> jawMesh(const FelineBuild& f) {
    MeshBuilder b;
    // Half the box's length is also its forward offset, which puts its back edge on the pivot, so
    // the jaw swings open like a hinge.
    b.uvPoint(kPaleSpot).box(Vec3(0.14f, 0.04f, 0.18f) * f.s, at(Vec3(0, 0, 0.09f) * f.s));
    return b.build();
}

std::shared_ptr<const Mesh> tailMesh(const FelineBuild& f) {
    MeshBuilder b;
    // The far end must match the tail tip's pivot in feline(), and its radius the tip's starting
    // radius, or the tail shows a break where the two parts meet.
    b.limb(Vec3(0.f), Vec3(0, -0.22f, -0.42f) * f.s, 0.06f * f.s, 0.045f * f.s, 7);
    return b.build();
}

std::shared_ptr<const Mesh> tailTipMesh(const FelineBuild& f) {
    // Shared by the limb and the dark ball that caps it. At size 1 this end lies at z -1.46 on the
    // model, which with the nose at about 1.2 gives the 2.7 m length.
    const Vec3 end = Vec3(0, -0.12f, -0.42f) * f.s;
    MeshBuilder b;
    b.limb(Vec3(0.f), end, 0.045f * f.s, 0.035f * f.s, 7);
    b.uvPoint(kPaleSpot).color(kTailTip).sphere(Vec3(0.045f) * f.s, 6, 4, at(end));
    return b.build();
}

// The paw's underside is 0.56 below the pivot, and the pivot sits at 0.62 - 0.06 = 0.56, so the
// foot just meets the ground. Change either one and the other must follow.
std::shared_ptr<const Mesh> frontLegMesh(const FelineBuild& f) {
    const float s = f.s;
    MeshBuilder b;
    b.limb(Vec3(0, 0.05f, 0) * s, Vec3(0, -0.47f, 0.02f) * s, 0.1f * s, 0.07f * s, 8)
        .sphere(Vec3(0.08f, 0.05f, 0.1f) * s, 8, 5, at(Vec3(0, -0.51f, 0.05f) * s));
    return b.build();
}

// Hangs from a slightly higher pivot than the front leg, 0.62 - 0.02 = 0.6, and reaches down
// exactly that far to the bottom of the paw.
std::shared_ptr<const Mesh> backLegMesh(const FelineBuild& f) {
    const float s = f.s;
    MeshBuilder b;
    b.sphere(Vec3(0.11f, 0.2f, 0.14f) * s, 8, 6, at(Vec3(0, -0.08f, -0.02f) * s))
        .limb(Vec3(0, -0.15f, -0.04f) * s, Vec3(0, -0.51f, 0.f) * s, 0.08f * s, 0.065f * s, 8)
        .sphere(Vec3(0.08f, 0.05f, 0.1f) * s, 8, 5, at(Vec3(0, -0.55f, 0.04f) * s));
    return b.build();
}

// Builds the tree from the leaves up: the jaw and tail tip must be attached before the head and
// tail are moved into the body. Head, tail and legs are all children of the body, so lowering or
// rolling it carries the whole cat.
Model feline(const char* name, const FelineBuild& f) {
    const float s = f.s;
    const char* fur = texture::tigerOrange;
    ModelPart head = makePart(part::head, headMesh(f), Vec3(0, 0.22f, 0.84f) * s, fur);
    head.children.push_back(makePart(part::jaw, jawMesh(f), Vec3(0, -0.1f, 0.12f) * s, fur));
    ModelPart tail = makePart(part::tail, tailMesh(f), Vec3(0, 0.1f, -0.62f) * s, fur);
    tail.children.push_back(
        makePart(part::tailTip, tailTipMesh(f), Vec3(0, -0.22f, -0.42f) * s, fur));

    ModelPart body = makePart(part::body, bodyMesh(f), Vec3(0, 0.62f, 0) * s, fur);
    // This assignment replaces the child list, so the legs have to be appended after it.
    body.children = {std::move(head), std::move(tail)};
    for (ModelPart& leg : fourLegs(frontLegMesh(f), Vec3(0.14f, -0.06f, 0.42f) * s, backLegMesh(f),
                                   Vec3(0.14f, -0.02f, -0.42f) * s, fur)) {
        body.children.push_back(std::move(leg));
    }
    Model m;
    m.name = name;
    m.kind = kind::feline;
    m.parts.push_back(std::move(body));
    m.shadowRadius = 0.9f * s;
    return m;
}

}  // namespace

void addFelineModels(ModelLibrary& library) {
    library.add(feline("tiger", {1.f, true}));
    // At 0.88 the body's pivot drops from 0.62 to about 0.55 and the shadow radius from 0.9 to
    // about 0.79.
    library.add(feline("tigress", {0.88f, false}));
}

}  // namespace stripes::art

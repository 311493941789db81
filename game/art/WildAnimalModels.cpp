// The wild animals the tiger hunts: deer, boar and buffalo. They share one body plan (body,
// neck carrying the head, tail, four legs) so one poser moves them all; their fur is the
// neutral fur texture tinted by vertex colours.
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

// Colours used by more than one animal; kIvory serves the boar's tusks and, darkened, the deer's
// antlers.
const Vec3 kHoof{0.15f, 0.12f, 0.1f};
const Vec3 kDarkNose{0.1f, 0.08f, 0.08f};
const Vec3 kIvory{0.93f, 0.9f, 0.8f};

// Where the parts of one animal hang, and what they look like.
struct AnimalPlan {
    // The animal functions fill this struct by position, so the field order is part of their
    // contract. Neighbouring fields share a type, and two swapped meshes or pivots would still
    // compile.
    const char* name;
    std::shared_ptr<const Mesh> body, neck, head, tail, frontLeg, backLeg;
    // Height of the body's pivot above the ground. A leg reaches the ground only if its length
    // equals bodyHeight plus the (negative) y of its pivot, so change the three together.
    float bodyHeight;
    Vec3 neckAt, headAt, tailAt, frontLegAt, backLegAt;  // pivots, in the parent's frame
};

// Builds the tree from the leaves up, because each part is moved into its parent and cannot be
// reached through its local variable afterwards.
Model assemble(const AnimalPlan& a) {
    const char* fur = texture::fur;
    ModelPart neck = makePart(part::neck, a.neck, a.neckAt, fur);
    // The head must join the neck before the neck is moved into the body below.
    neck.children.push_back(makePart(part::head, a.head, a.headAt, fur));
    ModelPart body = makePart(part::body, a.body, Vec3(0, a.bodyHeight, 0), fur);
    // This assignment replaces the whole child list, so the legs can only be appended after it.
    body.children = {std::move(neck), makePart(part::tail, a.tail, a.tailAt, fur)};
    for (ModelPart& leg : fourLegs(a.frontLeg, a.frontLegAt, a.backLeg, a.backLegAt, fur))
        body.children.push_back(std::move(leg));
    Model m;
    m.name = a.name;
    m.kind = kind::quadruped;
    m.parts.push_back(std::move(body));
    return m;
}

// A leg hanging from its pivot to the ground `length` below, ending in a dark hoof.
std::shared_ptr<const Mesh> hoofedLeg(Vec3 coat, float length, float top, float bottom,
                                      float thigh) {
    MeshBuilder b;
    b.color(coat);
    // Front legs pass 0 and get no thigh. A thigh of 0.1 gives an ellipsoid with radii 0.08, 0.16
    // and 0.1, centred 0.06 below the pivot.
    if (thigh > 0.f)
        b.sphere(Vec3(thigh * 0.8f, thigh * 1.6f, thigh), 8, 6, at({0, -thigh * 0.6f, 0}));
    // The limb stops 0.08 above the ground and the hoof fills that gap. With length 0.86 it ends
    // at -0.78, where the hoof's upper radius equals the limb's `bottom`.
    b.limb({0, 0.02f, 0}, {0, -length + 0.08f, 0.01f}, top, bottom, 7);
    b.color(kHoof).cylinder(bottom * 1.15f, bottom, 0.08f, 7, at({0, -length, 0.01f}));
    return b.build();
}

Model deer() {
    const Vec3 coat{0.66f, 0.45f, 0.27f}, pale{0.92f, 0.86f, 0.76f};
    MeshBuilder body;
    // alongZ lays the long second radius along the body, so 0.5 is half its length and the tail
    // pivot at z -0.52 sits at the rear. The pale belly reaches 0.12 + 0.12 = 0.24 below the
    // centre, level with the coat's underside.
    body.color(coat)
        .sphere({0.2f, 0.5f, 0.24f}, 12, 8, {{0, 0, 0}, alongZ()})
        .sphere({0.21f, 0.2f, 0.22f}, 8, 6, at({0, 0.02f, -0.34f}))
        .color(pale)
        .uvPoint(kPaleSpot)
        .sphere({0.15f, 0.4f, 0.12f}, 10, 6, {{0, -0.12f, 0}, alongZ()});
    MeshBuilder neck;
    // The neck ends just short of the head pivot (0, 0.4, 0.18) passed to assemble; move both
    // together or the head comes off.
    neck.color(coat).limb({0, 0, 0}, {0, 0.38f, 0.16f}, 0.11f, 0.075f, 8);
    MeshBuilder head;
    head.color(coat)
        .sphere({0.09f, 0.1f, 0.1f}, 8, 6, at({0, 0, 0}))
        .limb({0, -0.01f, 0.05f}, {0, -0.06f, 0.24f}, 0.07f, 0.04f, 7);
    // Multiplying x and the roll angle by side mirrors each feature, so the two halves stay
    // symmetric.
    for (float side : {-1.f, 1.f}) {
        // The builder keeps its last colour, so the coat must be set again here; otherwise the
        // second ear would take the dark colour of the first eye.
        head.color(coat).sphere({0.07f, 0.03f, 0.04f}, 6, 4,
                                at({side * 0.11f, 0.07f, -0.03f}, {0, 0, side * 25.f}));
        // Antlers: a beam with two tines.
        head.color(kIvory * 0.8f)
            .limb({side * 0.04f, 0.08f, -0.02f}, {side * 0.16f, 0.36f, -0.08f}, 0.02f, 0.014f, 5)
            .limb({side * 0.1f, 0.22f, -0.05f}, {side * 0.1f, 0.34f, 0.06f}, 0.013f, 0.006f, 4)
            .limb({side * 0.16f, 0.36f, -0.08f}, {side * 0.26f, 0.46f, -0.02f}, 0.014f, 0.006f, 4);
        head.color(kDarkNose).sphere(Vec3(0.018f), 5, 4, at({side * 0.06f, 0.03f, 0.08f}));
    }
    head.color(kDarkNose).sphere({0.03f, 0.025f, 0.02f}, 6, 4, at({0, -0.06f, 0.25f}));
    MeshBuilder tail;
    tail.color(pale).uvPoint(kPaleSpot).limb({0, 0, 0}, {0, -0.08f, -0.12f}, 0.045f, 0.02f, 6);
    // Front feet: 0.95 - 0.09 = 0.86, the front leg's length. Back feet: 0.95 - 0.05 = 0.9.
    return assemble({"deer", body.build(), neck.build(), head.build(), tail.build(),
                     hoofedLeg(coat, 0.86f, 0.06f, 0.032f, 0.f),
                     hoofedLeg(coat, 0.9f, 0.06f, 0.032f, 0.1f), 0.95f, Vec3(0, 0.08f, 0.4f),
                     Vec3(0, 0.4f, 0.18f), Vec3(0, 0.08f, -0.52f), Vec3(0.11f, -0.09f, 0.34f),
                     Vec3(0.11f, -0.05f, -0.36f)});
}

Model boar() {
    const Vec3 coat{0.36f, 0.29f, 0.24f}, bristle{0.2f, 0.16f, 0.14f};
    MeshBuilder body;
    // The bristle ridge runs from 0.22 to 0.34 above the centre, so it stands 0.04 clear of the
    // main ellipsoid, whose top is at 0.3.
    body.color(coat)
        .sphere({0.27f, 0.55f, 0.3f}, 12, 8, {{0, 0, 0}, alongZ()})
        .sphere({0.29f, 0.3f, 0.32f}, 10, 7, at({0, 0.04f, 0.28f}))
        .color(bristle)
        .taperedBox({0.12f, 0.8f}, {0.02f, 0.6f}, 0.12f, at({0, 0.22f, 0.05f}));
    MeshBuilder neck;
    neck.color(coat).sphere({0.22f, 0.22f, 0.16f}, 8, 6, at({0, 0, 0.05f}));
    MeshBuilder head;
    // The snout disc starts at z 0.33, slightly inside the limb's end at 0.34, which leaves no gap
    // between them.
    head.color(coat)
        .limb({0, 0, 0}, {0, -0.08f, 0.34f}, 0.17f, 0.08f, 8)
        .color({0.55f, 0.42f, 0.4f})
        .cylinder(0.075f, 0.07f, 0.04f, 8, {{0, -0.08f, 0.33f}, alongZ()});
    for (float side : {-1.f, 1.f}) {
        // An end radius of 0 turns the cylinder into a cone, used for both tusks and ears.
        head.color(kIvory).cylinder(0.02f, 0.f, 0.12f, 5,
                                    at({side * 0.07f, -0.1f, 0.26f}, {-20.f, 0, -side * 25.f}));
        head.color(bristle).cylinder(0.05f, 0.f, 0.1f, 5,
                                     at({side * 0.1f, 0.12f, 0.02f}, {0, 0, -side * 30.f}));
        head.color(kDarkNose).sphere(Vec3(0.02f), 5, 4, at({side * 0.09f, 0.06f, 0.14f}));
    }
    MeshBuilder tail;
    tail.color(bristle).limb({0, 0, 0}, {0, -0.2f, -0.06f}, 0.025f, 0.012f, 5);
    // Here too the legs meet the ground: 0.52 - 0.12 = 0.4 in front and 0.52 - 0.1 = 0.42 behind.
    return assemble({"boar", body.build(), neck.build(), head.build(), tail.build(),
                     hoofedLeg(coat, 0.4f, 0.07f, 0.04f, 0.f),
                     hoofedLeg(coat, 0.42f, 0.075f, 0.04f, 0.09f), 0.52f, Vec3(0, 0.04f, 0.5f),
                     Vec3(0, 0, 0.12f), Vec3(0, 0.1f, -0.55f), Vec3(0.14f, -0.12f, 0.3f),
                     Vec3(0.14f, -0.1f, -0.32f)});
}

Model buffalo() {
    const Vec3 coat{0.24f, 0.22f, 0.21f}, horn{0.3f, 0.28f, 0.26f};
    MeshBuilder body;
    body.color(coat)
        .sphere({0.42f, 0.85f, 0.46f}, 14, 9, {{0, 0, 0}, alongZ()})
        .sphere({0.4f, 0.38f, 0.45f}, 10, 7, at({0, 0.14f, 0.45f}))
        .sphere({0.38f, 0.4f, 0.4f}, 10, 7, at({0, 0.02f, -0.5f}));
    MeshBuilder neck;
    neck.color(coat).limb({0, 0, 0}, {0, -0.12f, 0.32f}, 0.3f, 0.22f, 9);
    MeshBuilder head;
    head.color(coat)
        .taperedBox({0.34f, 0.3f}, {0.22f, 0.24f}, 0.42f, {{0, 0.08f, -0.04f}, alongZ()})
        .color(kDarkNose)
        .box({0.22f, 0.14f, 0.06f}, at({0, 0.02f, 0.39f}));
    for (float side : {-1.f, 1.f}) {
        // Both horn pieces share the bend point and its 0.05 radius, so the horn turns upwards
        // without a visible break.
        const Vec3 root{side * 0.12f, 0.12f, 0.02f}, bend{side * 0.42f, 0.14f, -0.06f};
        head.color(horn)
            .limb(root, bend, 0.07f, 0.05f, 6)
            .limb(bend, {side * 0.5f, 0.38f, 0.04f}, 0.05f, 0.012f, 6);
        head.color(kDarkNose).sphere(Vec3(0.025f), 5, 4, at({side * 0.14f, 0.04f, 0.18f}));
    }
    MeshBuilder tail;
    tail.color(coat)
        .limb({0, 0, 0}, {0, -0.5f, -0.06f}, 0.03f, 0.02f, 5)
        .color(kDarkNose)
        .sphere({0.04f, 0.08f, 0.04f}, 5, 4, at({0, -0.52f, -0.06f}));
    // The head pivot equals the end of the neck limb, (0, -0.12, 0.32). The legs fit as 1.1 - 0.25
    // = 0.85 and 1.1 - 0.23 = 0.87.
    return assemble({"buffalo", body.build(), neck.build(), head.build(), tail.build(),
                     hoofedLeg(coat, 0.85f, 0.11f, 0.07f, 0.f),
                     hoofedLeg(coat, 0.87f, 0.11f, 0.07f, 0.16f), 1.1f, Vec3(0, 0.05f, 0.75f),
                     Vec3(0, -0.12f, 0.32f), Vec3(0, 0.25f, -0.86f), Vec3(0.22f, -0.25f, 0.55f),
                     Vec3(0.22f, -0.23f, -0.56f)});
}

}  // namespace

// Each call builds the meshes afresh and hands the finished models to the library; nothing is kept
// here.
void addWildAnimalModels(ModelLibrary& library) {
    library.add(deer());
    library.add(boar());
    library.add(buffalo());
}

}  // namespace stripes::art

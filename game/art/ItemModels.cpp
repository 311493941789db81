// What lies about to be picked up: bones (the bone hunt) and meat (dropped by a kill). Both
// are shown larger than life so they read from the follow camera on a phone screen.
#include "engine/render/ModelLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

const Vec3 kBone{0.95f, 0.92f, 0.82f};

// A bone lying along X: a shaft with two knobs at each end.
void addBone(MeshBuilder& b, Vec3 centre, float halfLength, float radius) {
    b.color(kBone).limb(centre - Vec3(halfLength, 0, 0), centre + Vec3(halfLength, 0, 0), radius,
                        radius, 8);
    for (float end : {-1.f, 1.f}) {
        for (float side : {-1.f, 1.f}) {
            b.sphere(Vec3(radius * 1.45f), 8, 5,
                     at(centre + Vec3(end * halfLength, 0, side * radius * 0.9f)));
        }
    }
}

Model item(const char* name, std::shared_ptr<const Mesh> mesh) {
    Model m;
    m.name = name;
    m.parts = {makePart(name, std::move(mesh), {0, 0, 0})};
    return m;
}

}  // namespace

void addItemModels(ModelLibrary& library) {
    // Big enough to make out among the grass from a few metres.
    MeshBuilder bone;
    addBone(bone, {0, 0.1f, 0}, 0.26f, 0.055f);
    library.add(item("bone", bone.build()));

    // A haunch of meat on its bone.
    MeshBuilder meat;
    meat.color({0.7f, 0.22f, 0.18f})
        .sphere({0.17f, 0.12f, 0.13f}, 10, 7, at({-0.06f, 0.12f, 0}))
        .roughen(0.012f, 5)
        .color({0.92f, 0.78f, 0.7f})
        .sphere({0.06f, 0.1f, 0.1f}, 8, 5, at({-0.23f, 0.12f, 0}));
    addBone(meat, {0.12f, 0.07f, 0}, 0.16f, 0.035f);
    library.add(item("meat", meat.build()));
}

}  // namespace stripes::art

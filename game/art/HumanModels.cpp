// The people of the forest: a hunter in a wide hat with his rifle, and a villager. Both have
// hips carrying the torso, the head, the arms and the legs, so one poser moves them.
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

const Vec3 kSkin{0.78f, 0.56f, 0.4f};
const Vec3 kDark{0.1f, 0.08f, 0.07f};
const Vec3 kBoot{0.22f, 0.15f, 0.1f};
const Vec3 kGunWood{0.42f, 0.25f, 0.12f};
const Vec3 kGunMetal{0.2f, 0.2f, 0.22f};

// Filled by position in addHumanModels, so reordering fields of the same type would swap colours
// or gear without a compile error.
struct Outfit {
    Vec3 shirt, trousers, sleeves;
    bool hat;
    bool rifle;
};

// Height of the body's pivot above the ground. legMesh uses it too, so changing it moves the
// boots, but the trouser legs keep their own fixed lengths.
constexpr float kHipHeight = 0.95f;

// Measured from the hips. The shirt starts at 0.08 and is 0.5 tall, ending at 0.58, where human()
// puts the head's pivot.
std::shared_ptr<const Mesh> torsoMesh(const Outfit& o) {
    MeshBuilder b;
    b.color(o.trousers)
        .box({0.32f, 0.16f, 0.2f}, at({0, 0.02f, 0}))
        .color(o.shirt)
        .taperedBox({0.34f, 0.2f}, {0.42f, 0.24f}, 0.5f, at({0, 0.08f, 0}))
        .color(kDark)
        .box({0.35f, 0.05f, 0.21f}, at({0, 0.1f, 0}));
    if (o.rifle) {
        // A shoulder strap across the chest.
        b.color(kGunWood).box({0.05f, 0.62f, 0.26f}, at({0, 0.36f, 0}, {0, 0, 38.f}));
    }
    return b.build();
}

// The origin is the base of the neck, so the head, face and hat turn together about it.
std::shared_ptr<const Mesh> headMesh(const Outfit& o) {
    MeshBuilder b;
    b.color(kSkin)
        .limb({0, 0, 0}, {0, 0.1f, 0}, 0.055f, 0.05f, 7)
        .sphere({0.105f, 0.125f, 0.115f}, 10, 7, at({0, 0.17f, 0}))
        .sphere({0.022f, 0.03f, 0.03f}, 5, 4, at({0, 0.15f, 0.115f}));
    b.color(kDark);
    for (float side : {-1.f, 1.f})
        b.sphere(Vec3(0.016f), 5, 4, at({side * 0.04f, 0.19f, 0.1f}));
    if (o.hat) {
        const Vec3 felt{0.45f, 0.36f, 0.22f};
        b.color(felt)
            .cylinder(0.2f, 0.2f, 0.02f, 12, at({0, 0.24f, 0}))
            .cylinder(0.12f, 0.1f, 0.13f, 10, at({0, 0.25f, 0}))
            .color(kDark)
            .cylinder(0.121f, 0.118f, 0.03f, 10, at({0, 0.26f, 0}));
    } else {
        b.color(kDark).sphere({0.11f, 0.07f, 0.115f}, 8, 4, at({0, 0.24f, -0.01f}));
    }
    return b.build();
}

// One rigid piece from the shoulder, with no elbow part: both sleeve limbs and the hand turn
// together, and so does the rifle.
std::shared_ptr<const Mesh> armMesh(const Outfit& o, bool withRifle) {
    MeshBuilder b;
    b.color(o.sleeves)
        .sphere(Vec3(0.065f), 6, 4, at({0, 0, 0}))
        .limb({0, 0, 0}, {0, -0.3f, 0}, 0.058f, 0.05f, 7)
        .limb({0, -0.3f, 0}, {0, -0.54f, 0.03f}, 0.05f, 0.042f, 7)
        .color(kSkin)
        .sphere({0.04f, 0.055f, 0.045f}, 6, 4, at({0, -0.6f, 0.03f}));
    if (withRifle) {
        // Held in the hand along the arm: hanging by his side at rest, levelled when he aims.
        b.color(kGunWood)
            .box({0.05f, 0.3f, 0.07f}, at({0, -0.66f, 0.06f}))
            .color(kGunMetal)
            .limb({0, -0.7f, 0.07f}, {0, -1.38f, 0.07f}, 0.018f, 0.015f, 6);
    }
    return b.build();
}

std::shared_ptr<const Mesh> legMesh(const Outfit& o) {
    MeshBuilder b;
    b.color(o.trousers)
        .limb({0, 0.02f, 0}, {0, -0.45f, 0.01f}, 0.08f, 0.065f, 7)
        .limb({0, -0.45f, 0.01f}, {0, -0.86f, 0}, 0.065f, 0.055f, 7)
        .color(kBoot)
        .box({0.11f, 0.09f, 0.24f}, at({0, -kHipHeight + 0.045f, 0.04f}));
    return b.build();
}

Model human(const char* name, const Outfit& o) {
    const char* cloth = texture::cloth;
    ModelPart body = makePart(part::body, torsoMesh(o), {0, kHipHeight, 0}, cloth);
    body.children = {
        makePart(part::head, headMesh(o), {0, 0.58f, 0}, cloth),
        makePart(part::armRight, armMesh(o, o.rifle), {0.25f, 0.53f, 0}, cloth),
        makePart(part::armLeft, armMesh(o, false), {-0.25f, 0.53f, 0}, cloth),
        makePart(part::legRight, legMesh(o), {0.1f, 0, 0}, cloth),
        makePart(part::legLeft, legMesh(o), {-0.1f, 0, 0}, cloth),
    };
    Model m;
    m.name = name;
    m.kind = kind::human;
    m.parts.push_back(std::move(body));
    m.shadowRadius = 0.45f;
    return m;
}

}  // namespace

void addHumanModels(ModelLibrary& library) {
    const Vec3 khaki{0.55f, 0.5f, 0.32f}, olive{0.33f, 0.34f, 0.2f};
    library.add(human("hunter", {khaki, olive, khaki, true, true}));
    const Vec3 white{0.9f, 0.88f, 0.82f}, indigo{0.18f, 0.2f, 0.35f};
    // Sleeves a tenth darker than the shirt keep the arms distinct from the torso.
    library.add(human("villager", {white, indigo, white * 0.9f, false, false}));
}

}  // namespace stripes::art

// The three homes the bone hunt unlocks: a rocky den, a thatched hut and a log lodge. Each
// faces +Z, its door towards the player arriving.
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

const Vec3 kDoorway{0.08f, 0.06f, 0.05f};

Model home(const char* name, std::vector<ModelPart> parts, float shadow) {
    Model m;
    m.name = name;
    m.parts = std::move(parts);
    m.shadowRadius = shadow;
    return m;
}

Model den() {
    MeshBuilder mound;
    mound.color({0.6f, 0.57f, 0.52f})
        .sphere({2.6f, 2.1f, 2.3f}, 14, 8, at({0, 0, 0}))
        .color({0.55f, 0.53f, 0.5f})
        .sphere({1.1f, 0.8f, 1.0f}, 8, 5, at({2.0f, 0.2f, 1.2f}))
        .sphere({0.9f, 0.7f, 0.8f}, 8, 5, at({-2.1f, 0.1f, 1.0f}))
        .roughen(0.22f, 41);
    MeshBuilder mouth;
    mouth.color(kDoorway).sphere({0.85f, 0.95f, 0.25f}, 10, 6, at({0, 0.5f, 2.2f}));
    return home("home_den",
                {makePart("shell", mound.buildFaceted(), {0, 0, 0}, texture::rock),
                 makePart("door", mouth.build(), {0, 0, 0})},
                2.8f);
}

Model hut() {
    MeshBuilder walls;
    walls.color({0.78f, 0.62f, 0.45f})
        .cylinder(1.7f, 1.6f, 1.7f, 14)
        .color(kDoorway)
        .box({0.8f, 1.3f, 0.1f}, at({0, 0.65f, 1.62f}));
    MeshBuilder roof;
    roof.color({0.85f, 0.72f, 0.42f})
        .cylinder(2.2f, 0.f, 1.8f, 14, at({0, 1.55f, 0}))
        .cylinder(2.25f, 2.2f, 0.12f, 14, at({0, 1.45f, 0}))
        .color({0.6f, 0.45f, 0.25f})
        .cylinder(0.1f, 0.f, 0.5f, 5, at({0, 3.3f, 0}));
    return home("home_hut",
                {makePart("walls", walls.build(), {0, 0, 0}, texture::dirt),
                 makePart("roof", roof.build(), {0, 0, 0}, texture::thatch)},
                2.2f);
}

Model lodge() {
    // Log walls, four metres by three: logs along X on the front and back, along Z on the sides.
    const float w = 2.f, d = 1.5f, log = 0.14f;
    MeshBuilder walls;
    walls.color({0.7f, 0.55f, 0.4f});
    for (int row = 0; row < 8; ++row) {
        const float y = log + 2.f * log * float(row) * 0.95f;
        const float sz = row % 2 ? 0.f : 0.1f;  // crossing logs overlap at the corners
        for (float side : {-1.f, 1.f}) {
            walls.limb({-w - 0.2f, y, side * (d + sz)}, {w + 0.2f, y, side * (d + sz)}, log, log,
                       8);
            walls.limb({side * (w - sz), y + log * 0.9f, -d - 0.2f},
                       {side * (w - sz), y + log * 0.9f, d + 0.2f}, log, log, 8);
        }
    }
    const float top = 2.f * log * 8.f * 0.95f;
    walls.color(kDoorway)
        .box({0.9f, 1.7f, 0.1f}, at({0, 0.85f, d + 0.14f}))
        .box({0.6f, 0.55f, 0.1f}, at({-1.2f, 1.35f, d + 0.14f}))
        .box({0.6f, 0.55f, 0.1f}, at({1.2f, 1.35f, d + 0.14f}));
    // Gables: end walls narrowing to the ridge.
    walls.color({0.66f, 0.5f, 0.36f});
    for (float side : {-1.f, 1.f})
        walls.taperedBox({0.2f, 2.f * d}, {0.2f, 0.05f}, 1.1f, at({side * (w - 0.02f), top, 0}));

    MeshBuilder roof;
    roof.color({0.45f, 0.32f, 0.22f});
    for (float side : {-1.f, 1.f}) {
        // Each slope rises from the eaves to the ridge.
        roof.box({2.f * w + 0.7f, 0.12f, 2.05f},
                 at({0, top + 0.6f, side * 0.82f}, {side * 34.f, 0, 0}));
    }
    roof.color({0.5f, 0.48f, 0.46f}).box({0.5f, 1.6f, 0.5f}, at({1.3f, top + 0.9f, -0.7f}));
    return home("home_lodge",
                {makePart("walls", walls.build(), {0, 0, 0}, texture::bark),
                 makePart("roof", roof.build(), {0, 0, 0}, texture::wood)},
                3.2f);
}

}  // namespace

void addHomeModels(ModelLibrary& library) {
    library.add(den());
    library.add(hut());
    library.add(lodge());
}

}  // namespace stripes::art

// Rocks: lumpy, faceted stones in two sizes, each with a coarser stone seen from afar.
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

// Sides round a sphere and rings down it, near and far.
struct Facets {
    int slices, stacks;
};

// Far stones are fitted to the box of the full one (`like`): their lumps fall elsewhere.
std::shared_ptr<const Mesh> smallRock(Facets f, const Mesh* like = nullptr) {
    MeshBuilder b;
    b.color({0.62f, 0.6f, 0.57f})
        .sphere({0.6f, 0.42f, 0.5f}, f.slices, f.stacks, at({0, 0.25f, 0}))
        .roughen(0.1f, 3);
    if (like)
        b.fitTo(*like);
    return b.buildFaceted();
}

std::shared_ptr<const Mesh> boulder(Facets main, Facets side, const Mesh* like = nullptr) {
    MeshBuilder b;
    b.color({0.58f, 0.56f, 0.54f})
        .sphere({1.5f, 1.1f, 1.3f}, main.slices, main.stacks, at({0, 0.7f, 0}))
        .color({0.52f, 0.5f, 0.5f})
        .sphere({0.8f, 0.6f, 0.7f}, side.slices, side.stacks, at({1.2f, 0.3f, 0.6f}))
        .roughen(0.2f, 8);
    if (like)
        b.fitTo(*like);
    return b.buildFaceted();
}

Model rock(const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Mesh> far) {
    Model m;
    m.name = name;
    m.parts = {makePart("stone", std::move(mesh), {0, 0, 0}, texture::rock)};
    seenFarAs(m.parts.front(), std::move(far));
    return m;
}

}  // namespace

void addRockModels(ModelLibrary& library) {
    const auto stone = smallRock({10, 7});
    library.add(rock("rock", stone, smallRock({5, 4}, stone.get())));
    const auto big = boulder({11, 7}, {8, 5});
    library.add(rock("boulder", big, boulder({6, 4}, {4, 3}, big.get())));
}

}  // namespace stripes::art

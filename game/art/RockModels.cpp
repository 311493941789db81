// Rocks: lumpy, faceted stones in two sizes.
#include "engine/render/ModelLibrary.h"
#include "game/art/ArtNames.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ModelFamilies.h"
#include "game/art/ModelParts.h"

namespace stripes::art {
namespace {

Model rock(const char* name, std::shared_ptr<const Mesh> mesh) {
    Model m;
    m.name = name;
    m.parts = {makePart("stone", std::move(mesh), {0, 0, 0}, texture::rock)};
    return m;
}

}  // namespace

void addRockModels(ModelLibrary& library) {
    MeshBuilder small;
    small.color({0.62f, 0.6f, 0.57f})
        .sphere({0.6f, 0.42f, 0.5f}, 10, 7, at({0, 0.25f, 0}))
        .roughen(0.1f, 3);
    library.add(rock("rock", small.buildFaceted()));

    MeshBuilder big;
    big.color({0.58f, 0.56f, 0.54f})
        .sphere({1.5f, 1.1f, 1.3f}, 11, 7, at({0, 0.7f, 0}))
        .color({0.52f, 0.5f, 0.5f})
        .sphere({0.8f, 0.6f, 0.7f}, 8, 5, at({1.2f, 0.3f, 0.6f}))
        .roughen(0.2f, 8);
    library.add(rock("boulder", big.buildFaceted()));
}

}  // namespace stripes::art

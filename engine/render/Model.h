#pragma once
// A model: a tree of parts, each a mesh with a texture or a colour, placed at its pivot
// relative to its parent part. Poses turn, move and scale parts about their pivots by name.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Color.h"

namespace stripes {

struct ModelPart {
    // The pivot's name, by which poses address the part ("head", "legFrontLeft").
    std::string name;
    // Null: a pivot only, which carries its children.
    std::shared_ptr<const Mesh> mesh;
    // Drawn instead of `mesh` from `farDistance` metres on (from the eye to the middle of the
    // mesh's bounds), where its detail no longer shows; with no far mesh, the part is left out
    // from there.
    std::shared_ptr<const Mesh> farMesh;
    float farDistance = std::numeric_limits<float>::infinity();
    // A texture by name (see ModelLibrary::texture); empty: the colour alone.
    std::string texture;
    // Multiplies the texture and the mesh's vertex colours.
    Color color;
    // The pivot relative to the parent part (the model's origin for a root part); the mesh's
    // vertices are relative to the pivot.
    Vec3 position{0.f};
    Quat rotation = identityRotation();
    Vec3 scale{1.f};
    std::vector<ModelPart> children;
};

struct Model {
    std::string name;
    // Picks the pose hook (ModelLibrary::setPoser): models of one kind share their motion.
    // Empty: always drawn at rest.
    std::string kind;
    std::vector<ModelPart> parts;
    // Radius of the soft shadow under the model, in metres; 0 takes it from the model's size.
    float shadowRadius = 0.f;
};

}  // namespace stripes

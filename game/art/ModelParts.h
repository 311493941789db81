#pragma once
// Small helpers the model families share to put parts together.
#include <array>
#include <memory>
#include <string>

#include "engine/render/Model.h"

namespace stripes::art {

ModelPart makePart(const char* name, std::shared_ptr<const Mesh> mesh, Vec3 position,
                   const char* texture = "");

// How far off scenery is drawn with its coarser mesh, in metres: from there, in the fog's
// first thinning, its small facets and sides no longer show.
inline constexpr float kFarDetail = 60.f;
// The part drawn as `far` from kFarDetail on: the same shape over the same footprint and
// height, in fewer triangles.
ModelPart& seenFarAs(ModelPart& part, std::shared_ptr<const Mesh> far);

// The four legs of an animal: `front` and `back` give the right legs' pivots (x > 0); the
// left ones mirror them. Leg meshes are symmetric, so a pair shares one mesh.
std::array<ModelPart, 4> fourLegs(std::shared_ptr<const Mesh> frontLeg, Vec3 front,
                                  std::shared_ptr<const Mesh> backLeg, Vec3 back,
                                  const char* texture);

// A solid's own Y axis laid along +Z: bodies, tails and snouts are built lying down this way,
// so the stripes of a fur texture (across v) ring them.
Quat alongZ();

// The point of every fur and cloth texture that is plain and pale (a belly, a muzzle).
inline constexpr Vec2 kPaleSpot{0.25f, 0.5f};

}  // namespace stripes::art

/*
 * Fills in ModelPart records: a new part gets its name, mesh, texture and position, and anything
 * else, such as a far mesh, is set on it afterwards in place.
 */
#include "game/art/ModelParts.h"

#include "game/art/ArtNames.h"

namespace stripes::art {

ModelPart makePart(const char* name, std::shared_ptr<const Mesh> mesh, Vec3 position,
                   const char* texture) {
    ModelPart p;
    p.name = name;
    p.mesh = std::move(mesh);
    p.texture = texture;
    p.position = position;
    return p;
}

ModelPart& seenFarAs(ModelPart& part, std::shared_ptr<const Mesh> far) {
    part.farMesh = std::move(far);
    part.farDistance = kFarDetail;
    return part;
}

std::array<ModelPart, 4> fourLegs(std::shared_ptr<const Mesh> frontLeg, Vec3 front,
                                  std::shared_ptr<const Mesh> backLeg, Vec3 back,
                                  const char* texture) {
    // Only x changes sign: a right pivot at (0.2, 0.5, 0.6) gives a left one at (-0.2, 0.5, 0.6).
    const Vec3 mirror(-1.f, 1.f, 1.f);
    return {makePart(part::legFrontRight, frontLeg, front, texture),
            makePart(part::legFrontLeft, frontLeg, front * mirror, texture),
            makePart(part::legBackRight, backLeg, back, texture),
            makePart(part::legBackLeft, backLeg, back * mirror, texture)};
}

Quat alongZ() {
    // A quarter turn about X carries +Y to +Z.
    return eulerDegrees({90.f, 0.f, 0.f});
}

}  // namespace stripes::art

/*
 * Builds a rotation from angles in degrees; in the product the rightmost factor, roll, turns a
 * vector first.
 */
#include "engine/core/Math.h"

namespace stripes {

Quat eulerDegrees(const Vec3& d) {
    const Quat yaw = glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

}  // namespace stripes

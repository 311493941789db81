#pragma once
// The maths types the whole game speaks: +X right, +Y up, +Z forward.
#include <cmath>

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace stripes {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat identityRotation() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

// No number in our data comes near this (a level is a few hundred metres across, a clip lasts
// a minute); larger ones, and infinities, only break the libraries they reach.
inline constexpr double kLargestNumber = 1e6;

inline bool isSaneNumber(double v) {
    return std::isfinite(v) && std::abs(v) <= kLargestNumber;
}

// Rotation from Euler angles in degrees, applied as yaw (Y), then pitch (X), then roll (Z).
Quat eulerDegrees(const Vec3& degrees);

}  // namespace stripes

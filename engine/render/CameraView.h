#pragma once
// Where the world is seen from: the matrices of one view and its frustum for culling.
//
// The world's axes are +X right, +Y up, +Z forward (left-handed) and a camera looks along its
// +Z; OpenGL looks along -Z, so the view flips Z. Seen through either view the fronts of
// triangles (see Mesh) turn clockwise on screen, which the passes tell the GPU
// (glFrontFace(GL_CW)).
#include <array>

#include "engine/core/Math.h"

namespace stripes {

class Transform;

struct CameraView {
    static constexpr float kFieldOfViewDegrees = 60.f;  // vertical
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 600.f;

    Mat4 view{1.f};
    Mat4 projection{1.f};
    Mat4 viewProj{1.f};
    // The eye's axes in the world (right, up, forward) and how far the view spreads, for rays
    // through the screen: ray = eyeToWorld * (ndc * tanHalfFov, 1).
    glm::mat3 eyeToWorld{1.f};
    Vec2 tanHalfFov{1.f};
    Vec3 position{0.f};
    std::array<Vec4, 6> planes{};

    // Whether a sphere may be seen (false only when it is wholly outside).
    bool sees(Vec3 centre, float radius) const;

    // From a camera's place (its scale ignored) for a screen of this aspect ratio.
    static CameraView perspective(Vec3 position, Quat rotation, float aspect);
    // Straight down on the square `range` metres each side of `centre`, north (+Z) up, for
    // everything between `bottom` and `top` metres high.
    static CameraView overhead(Vec3 centre, float range, float bottom, float top);

  private:
    void finish();
};

}  // namespace stripes

/*
 * Builds the matrices of a perspective camera or a straight-down square view, and tests spheres
 * against the six planes taken from them. Both factories call finish last, because it derives
 * viewProj and the planes that sees reads.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace stripes {

void CameraView::finish() {
    viewProj = projection * view;
    // Each plane from the rows of the combined matrix; inside is where dot(plane, p) >= 0.
    const Mat4 m = glm::transpose(viewProj);
    // After the transpose m[i] is row i, as GLM indexes columns.
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Unit normals make the dot product in sees a true distance, comparable with a radius.
    for (Vec4& p : planes)
        p /= glm::length(Vec3(p));
}

bool CameraView::sees(Vec3 centre, float radius) const {
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius)
            return false;
    }
    return true;
}

CameraView CameraView::perspective(Vec3 position, Quat rotation, float aspect) {
    CameraView v;
    v.position = position;
    const Mat4 place = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    // The flip acts after the move into camera space: a point 5 ahead lands at z = -5.
    v.view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(place);
    v.projection = glm::perspective(glm::radians(kFieldOfViewDegrees), aspect, kNear, kFar);
    v.eyeToWorld = glm::mat3_cast(rotation);
    const float tanHalf = std::tan(glm::radians(kFieldOfViewDegrees) * 0.5f);
    v.tanHalfFov = Vec2(tanHalf * aspect, tanHalf);
    v.finish();
    return v;
}

CameraView CameraView::overhead(Vec3 centre, float range, float bottom, float top) {
    CameraView v;
    v.position = Vec3(centre.x, top, centre.z);
    // World x to screen x, world z to screen y, height to depth (higher is nearer).
    Mat4 m(0.f);
    m[0] = Vec4(1.f / range, 0.f, 0.f, 0.f);
    m[1] = Vec4(0.f, 0.f, -2.f / (top - bottom), 0.f);
    m[2] = Vec4(0.f, 1.f / range, 0.f, 0.f);
    // With bottom 0 and top 10, height 10 gets depth -2 + 1 = -1, the nearest.
    m[3] = Vec4(-centre.x / range, -centre.z / range, (top + bottom) / (top - bottom), 1.f);
    v.view = Mat4(1.f);
    v.projection = m;
    v.finish();
    return v;
}

}  // namespace stripes

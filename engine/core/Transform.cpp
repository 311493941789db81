/*
 * Works out world places on demand by climbing the parents, and turns world values back into
 * parent-relative ones when they are set. No world value is stored, so moving a parent needs no
 * update of its children.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace stripes {

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right: a point is
    // scaled first, then turned, then moved.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vec4(localPosition_, 1.f);
    return m;
}

Mat4 Transform::worldMatrix() const {
    const Object* parent = owner_.parent();
    return parent ? parent->transform().worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    const Object* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Object* parent = owner_.parent();
    return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setPosition(const Vec3& world) {
    const Object* parent = owner_.parent();
    // Undoes the parent's whole matrix, scale included: under an unturned parent at x = 10 with
    // scale 2, world x = 14 is stored as 2.
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
    touch();
}

void Transform::setRotation(const Quat& world) {
    const Object* parent = owner_.parent();
    localRotation_ =
        glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * world : world);
    touch();
}

std::uint64_t Transform::lastWorldChange() const {
    // The newest stamp on the way up wins: own 5 and parent 9 give 9.
    std::uint64_t last = changedAt_;
    for (const Object* at = owner_.parent(); at; at = at->parent())
        last = std::max(last, at->transform().changedAt_);
    return last;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.f));
}

}  // namespace stripes

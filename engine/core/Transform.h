#pragma once
// Position, rotation and scale of an object, relative to its parent.
#include <cstdint>

#include "engine/core/Math.h"

namespace stripes {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(const Quat& r) {
        localRotation_ = glm::normalize(r);
        touch();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        touch();
    }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // Moves along the object's own axes, in world units (scale is not applied).
    void translateSelf(const Vec3& delta) { setPosition(position() + rotation() * delta); }
    void translateWorld(const Vec3& delta) { setPosition(position() + delta); }

    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    // Every change of any transform is counted, so what is worked out from a world place can be
    // kept while no transform on its way to the root changed after it: the count when the
    // place last changed (this one or a parent's, a new parent included), and the count now.
    std::uint64_t lastWorldChange() const;
    static std::uint64_t changes() { return changes_; }

  private:
    friend class Object;
    // Counts a change of place: each setter's, and a new parent's (Object::setParent), which
    // moves the object in the world.
    void touch() { changedAt_ = ++changes_; }

    Object& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.f};
    std::uint64_t changedAt_ = 0;
    inline static std::uint64_t changes_ = 0;  // transforms live on the main thread
};

}  // namespace stripes

#pragma once
// A volume the follow camera keeps out of and never looks through, such as a tree's crown,
// that nothing else meets: it is no collider, so characters walk under it, rays and sight
// lines pass through it and the navigation mesh knows nothing of it.
//
// An upright cone, cut flat at both ends, around `center` in the object's frame: `height`
// from end to end along the object's Y axis, `radius` across its bottom and `topRadius`
// across its top (0 makes a pointed cone, the same as `radius` a cylinder; a negative one
// takes `radius`). The object's scale applies.
//
// Scene fields: "center", "radius", "topRadius", "height".
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class ViewBlocker : public Component {
  public:
    static void describe(TypeBuilder<ViewBlocker>& type);

    Vec3 center{0.f};
    float radius = 1.f;
    float topRadius = -1.f;
    float height = 2.f;

    // How far a ball of radius `ball` goes from `from` toward `to` before it touches the
    // volume; none when it gets there untouched. A ball that grazes the rim of either end may
    // be stopped a little early: the camera then keeps a little more room. From a point that
    // the ball already touches, the way is clear up to the volume itself; from a point inside
    // it, up to a ball's width before the way leaves it, as the view is clear only inside.
    std::optional<float> sweep(Vec3 from, Vec3 to, float ball) const;

    // An upright cut cone in the world: the middle of its axis, the axis, half its height and
    // its radius at the middle, widening by `slope` per metre up (negative: narrowing).
    struct Cone {
        Vec3 middle;
        Vec3 axis;
        float halfHeight, midRadius, slope;
        // Every point of it is within `reach` of the middle, and within reach + `pad` x ball
        // of the middle when grown by a ball.
        float reach = 0.f, pad = 0.f;

        float radiusAt(float up) const { return midRadius + slope * up; }
        bool holds(Vec3 p) const;
    };

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    // The cone in the world (none: flattened to nothing), kept while neither the object's place
    // nor a field changed: trees stand still, and the camera sweeps past hundreds a frame.
    const std::optional<Cone>& worldCone() const;
    struct Shape {
        Vec3 center;
        float radius, topRadius, height;
        bool operator==(const Shape&) const = default;
    };
    mutable std::optional<Cone> cone_;
    mutable std::optional<Shape> coneShape_;  // none: not worked out yet
    mutable std::uint64_t coneAt_ = 0;
};

}  // namespace stripes

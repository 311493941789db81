#pragma once
// A volume the follow camera keeps out of and never looks through, such as a tree's crown,
// that nothing else meets: it is no collider, so characters walk under it, rays and sight
// lines pass through it and the navigation mesh knows nothing of it. An upright capsule
// around `center` in the object's frame: `height` from end to end along the object's Y axis,
// ends included; a height below twice the radius makes a ball. The object's scale applies.
//
// Scene fields: "center", "radius", "height".
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class ViewBlocker : public Component {
  public:
    static void describe(TypeBuilder<ViewBlocker>& type);

    Vec3 center{0.f};
    float radius = 1.f;
    float height = 2.f;

    // How far a ball of radius `ball` goes from `from` toward `to` before it touches the
    // volume; none when it gets there untouched, or when it starts inside (the way a ray that
    // starts inside a collider does not see it).
    std::optional<float> sweep(Vec3 from, Vec3 to, float ball) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace stripes

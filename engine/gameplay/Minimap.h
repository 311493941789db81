#pragma once
// The minimap display: a top-down view centred on its target (the player), showing the
// visible markers within `range` world units of it. The centre follows the target in the
// late work of every frame (GameplaySystem) and stays where it was once the target is gone.
//
// Scene fields: "target" (an object path), "range".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace stripes {

class MinimapMarker;
class Object;

// A marker as the map shows it.
struct MinimapBlip {
    const MinimapMarker* marker = nullptr;
    Vec3 position{0.f};  // in the world
    // On the map: x (world x) and y (world z) from the centre, in ranges (-1 to 1).
    Vec2 offset{0.f};
};

class Minimap : public Component {
  public:
    static void describe(TypeBuilder<Minimap>& type);

    float range = 50.f;

    Object* target() const { return target_.get(); }
    void setTarget(Object* target);

    Vec3 center() const { return center_; }
    // Puts the centre on the target.
    void follow();

    // The visible markers within range of the centre (a round map), in the order they joined;
    // empty without a GameplaySystem.
    std::vector<MinimapBlip> markers() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Ref<Object> target_;
    Vec3 center_{0.f};
};

}  // namespace stripes

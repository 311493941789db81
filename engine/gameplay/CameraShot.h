#pragma once
// A place to see a scene from: when its object shows, the world's follow camera stops
// following and eases here, looking at `lookAt` (a point in the object's own space). The
// scenes that end a level carry one, so each ending frames what it shows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class CameraShot : public Component {
  public:
    static void describe(TypeBuilder<CameraShot>& type);

    Vec3 lookAt{0.f, 0.f, 1.f};

    // Where the camera goes and what it looks at, in the world.
    Vec3 place() const;
    Vec3 lookAtPoint() const;

  protected:
    void onEnable() override;
};

}  // namespace stripes

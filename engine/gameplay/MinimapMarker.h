#pragma once
// An object's mark on the minimap: an icon (a texture name), tinted by `color` (r, g, b, each
// 0 to 1), `size` canvas units across. A marker is shown while it is not hidden and its
// object is active; hide() and enable() switch it without touching the object.
//
// Scene fields: "icon", "color", "size".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class MinimapMarker : public Component {
  public:
    static void describe(TypeBuilder<MinimapMarker>& type);

    std::string icon;
    Vec3 color{1.f};
    float size = 24.f;

    void hide() { shown_ = false; }
    // Shows the marker again (the object must be active for it to appear).
    void enable() { shown_ = true; }
    bool visible() const { return shown_ && isActiveAndEnabled(); }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool shown_ = true;
};

}  // namespace stripes

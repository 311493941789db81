#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle.
//
// Anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). The anchored
// position places this rectangle's pivot relative to the anchor point; sizeDelta is the size
// beyond the span of the anchors (the full size when both anchors are equal). All in canvas
// units, scaled to pixels by the canvas.
//
// The transform's local position is the pivot relative to the parent's pivot and is kept in
// step with the anchored position: whoever moves the local position (a tween, a slide along
// the object's own axes) moves the rectangle, and a new screen size moves the local position.
// When the rect is created its anchored position places the object: a UI object's scene
// "position" is not used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace stripes {

class UiRect : public Component {
  public:
    static void describe(TypeBuilder<UiRect>& type);

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.f};
    Vec2 sizeDelta{100.f};

    // Size in canvas units.
    Vec2 size() const;
    // Where the rectangle is on the screen, in pixels; brings the layout up to date first.
    ScreenRect screenRect();
    bool contains(Vec2 screenPoint) { return screenRect().contains(screenPoint); }

    void setAnchoredPosition(Vec2 position);
    // Takes over a moved local position as the anchored position, then lays the local position
    // out again from the anchors (for the current parent and screen size).
    void refresh();

  protected:
    void onCreate() override { refresh(); }
    void onEnable() override { refresh(); }

  private:
    // The anchor point relative to the parent's pivot, in the parent's units.
    Vec2 anchorReference() const;
    void refreshChain();

    Vec3 laidOut_{0.f};  // the local position this rect last wrote
    bool hasLaidOut_ = false;
};

}  // namespace stripes

#pragma once
// The root of a UI: laid out at a reference resolution and scaled to the screen, matching
// width and height by a weight (0 width, 1 height, 0.5 both equally on a log scale), so a
// layout made for 1920x1080 keeps its proportions on 16:9, 19.5:9 and 4:3 screens alike.
//
// The canvas object's transform is kept at the screen centre with the scale factor, so the
// world position of a UI object is its place on the screen in pixels and local positions
// under the canvas are in canvas units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class Canvas : public Component {
  public:
    static void describe(TypeBuilder<Canvas>& type);

    float referenceWidth = 1920.f;
    float referenceHeight = 1080.f;
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in this order, lowest first; equal orders keep the hierarchy's order.
    int sortingOrder = 0;

    // The screen in pixels: the Input service's size, or the reference size without one.
    Vec2 screenSize() const;
    float scaleFactor() const;
    // The canvas's own size in canvas units (the screen divided by the scale factor).
    Vec2 size() const;
    // Puts the canvas transform at the screen centre with the scale factor.
    void refresh();

    // The canvas an object draws on: the nearest one on it or above it; null when none.
    static Canvas* of(const Object& object);

  protected:
    void onCreate() override { refresh(); }
};

}  // namespace stripes

/*
 * Derives one scale factor from the screen and reference sizes, and places the canvas transform by
 * it. The sizes are computed afresh on every call, while the transform keeps what the last
 * refresh() gave it, so a new screen size or changed reference needs another refresh().
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace stripes {

Vec2 Canvas::screenSize() const {
    if (const Input* input = world().service<Input>())
        return input->screenSize();
    return Vec2(referenceWidth, referenceHeight);
}

float Canvas::scaleFactor() const {
    if (referenceWidth <= 0.f || referenceHeight <= 0.f)
        return 1.f;
    const Vec2 screen = screenSize();
    // Blending on a log scale keeps halving and doubling symmetric.
    const float byWidth = std::log2(screen.x / referenceWidth);
    // A 3840x1080 screen against 1920x1080 gives logs 1 and 0; a match of 0.5 blends them to 0.5,
    // a scale of about 1.41.
    const float byHeight = std::log2(screen.y / referenceHeight);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

void Canvas::refresh() {
    const float scale = scaleFactor();
    transform().setLocalPosition(Vec3(screenSize() * 0.5f, 0.f));
    transform().setLocalScale(Vec3(scale, scale, 1.f));
}

// The search starts at the object itself, so a nested canvas wins over an outer one.
Canvas* Canvas::of(const Object& object) {
    for (const Object* at = &object; at; at = at->parent()) {
        if (Canvas* c = at->get<Canvas>())
            return c;
    }
    return nullptr;
}

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace stripes

/*
 * Turns screen points into a stick output of length at most 1 and shows it with the ring and knob.
 * beginDrag places and shows the ring if the kind moves, drag measures the finger against the
 * ring's rectangle, and release clears it all. The output is kept in one field that placeHandle
 * reads, so it has to be set before the knob is placed.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

// Moves an object so that the centre of its rectangle is at a screen point.
void centreOn(Object& o, UiRect& rect, Vec2 screenPoint) {
    // The pixel offset is applied as a world move, so this relies on a UI world unit being one
    // screen pixel.
    const Vec2 by = screenPoint - rect.screenRect().centre();
    o.transform().translateWorld(Vec3(by, 0.f));
}

}  // namespace

Object& Joystick::background() const {
    Object* ring = object().findChild("Background");
    return ring ? *ring : object();
}

Object* Joystick::handle() const {
    return background().findChild("Handle");
}

bool Joystick::backgroundShown() const {
    Object& ring = background();
    // Getting the object itself back means there is no ring child, so its own image stands in for
    // the ring.
    if (&ring != &object())
        return ring.activeSelf();
    const Image* image = object().get<Image>();
    return !image || image->enabled();
}

void Joystick::showBackground(bool on) {
    Object& ring = background();
    if (&ring != &object()) {
        // Only a separate ring is deactivated; deactivating the joystick's own object would switch
        // the joystick off with it.
        ring.setActive(on);
    } else if (Image* image = object().get<Image>()) {
        image->setEnabled(on);
    }
}

void Joystick::onCreate() {
    if (kind != JoystickKind::Fixed)
        showBackground(false);
}

bool Joystick::containsPoint(Vec2 screenPoint) {
    UiRect* area = object().get<UiRect>();
    return area && area->contains(screenPoint);
}

void Joystick::beginDrag(int pointerId, Vec2 screenPoint) {
    pointer_ = pointerId;
    if (kind != JoystickKind::Fixed) {
        Object& ring = background();
        // Centring comes before drag, which measures from the ring's centre, so a moving kind
        // starts with no output while a Fixed one reads the touch's offset at once.
        if (UiRect* rect = ring.get<UiRect>())
            centreOn(ring, *rect, screenPoint);
        showBackground(true);
    }
    drag(screenPoint);
}

void Joystick::drag(Vec2 screenPoint) {
    Object& ring = background();
    UiRect* rect = ring.get<UiRect>();
    if (!rect)
        return;
    const ScreenRect area = rect->screenRect();
    const Vec2 radius = area.size() * 0.5f;
    // An empty ring would divide by zero below; the previous output is kept.
    if (radius.x <= 0.f || radius.y <= 0.f)
        return;

    // Each axis is divided by its own radius, so length 1 is the ring's edge even when the ring is
    // not round.
    const Vec2 offset = (screenPoint - area.centre()) / radius;
    const float length = glm::length(offset);
    if (kind == JoystickKind::Dynamic && length > 1.f) {
        // The ring follows a finger that drags past its edge.
        const Vec2 by = offset / length * (length - 1.f) * radius;
        // With a radius of 50 and a finger 80 to the right, the length is 1.6 and the ring moves
        // 0.6 * 50 = 30, which puts its edge under the finger.
        ring.transform().translateWorld(Vec3(by, 0.f));
    }
    // Output is not rescaled past the dead zone: with 0.2, a length of 0.2 gives 0 and 0.3 gives
    // 0.3.
    if (length <= deadZone) {
        input_ = Vec2(0.f);
    } else {
        input_ = length > 1.f ? offset / length : offset;
    }
    placeHandle();
}

void Joystick::placeHandle() {
    Object* knob = handle();
    const UiRect* ring = background().get<UiRect>();
    if (!knob || !ring)
        return;
    // A ring 200 wide with output (0.5, 0) and handleRange 1 puts the knob 50 right of centre.
    const Vec2 at = input_ * ring->size() * 0.5f * handleRange;
    if (UiRect* rect = knob->get<UiRect>()) {
        rect->setAnchoredPosition(at);
    } else {
        knob->transform().setLocalPosition(Vec3(at, knob->transform().localPosition().z));
    }
}

void Joystick::release() {
    input_ = Vec2(0.f);
    pointer_ = -1;
    placeHandle();
    if (kind != JoystickKind::Fixed)
        showBackground(false);
}

// Neither the dead zone nor the driving pointer is involved, so the next drag overwrites this
// value.
void Joystick::setInput(Vec2 value) {
    const float length = glm::length(value);
    input_ = length > 1.f ? value / length : value;
    placeHandle();
}

void Joystick::describe(TypeBuilder<Joystick>& type) {
    type.field("kind", &Joystick::kind)
        .field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone);
}

}  // namespace stripes

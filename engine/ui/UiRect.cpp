/*
 * Lays a rectangle out from its anchors, pivot and sizeDelta against the parent's box, and keeps
 * the transform's local position in step with anchoredPosition. laidOut_ remembers the last
 * position written, which is how refresh notices a move made elsewhere. screenRect refreshes the
 * ancestors first, then derives pixels from the world matrix.
 */
#include "engine/ui/UiRect.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {
namespace {

// The rectangle a UI object is laid out in, in its parent's units, relative to the parent's
// pivot.
struct ParentBox {
    Vec2 size{0.f};
    Vec2 pivot{0.5f};
};

ParentBox parentBox(const Object& object) {
    const Object* parent = object.parent();
    if (!parent) {
        // A rect outside any canvas lays out against the screen in pixels, origin bottom-left.
        const Input* input = object.world().service<Input>();
        const Vec2 screen = input ? input->screenSize()
                                  : Vec2(float(Input::kDefaultWidth), float(Input::kDefaultHeight));
        return {screen, Vec2(0.f)};
    }
    // The canvas is tested first, so children of an object with both components lay out about its
    // centre, whatever the UiRect's pivot.
    if (const Canvas* c = parent->get<Canvas>())
        return {c->size(), Vec2(0.5f)};
    if (const UiRect* r = parent->get<UiRect>())
        return {r->size(), r->pivot};
    // A parent that is neither gives a zero box: anchors add nothing, and the size is sizeDelta
    // alone.
    return {};
}

}  // namespace

Vec2 UiRect::size() const {
    if (const Canvas* c = object().get<Canvas>())
        return c->size();
    // With a parent 800 wide, anchors 0 and 1 and a sizeDelta of -20 give 780.
    return parentBox(object()).size * (anchorMax - anchorMin) + sizeDelta;
}

Vec2 UiRect::anchorReference() const {
    const ParentBox box = parentBox(object());
    // On x, a parent 800 wide with pivot 0.5 starts at -400; anchors 0.25 and 0.75 with an own
    // pivot of 0 give -400 + 200 = -200.
    const Vec2 boxMin = -box.size * box.pivot;
    return boxMin + box.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void UiRect::refresh() {
    if (Canvas* c = object().get<Canvas>()) {
        c->refresh();
        return;
    }
    const Vec3 local = transform().localPosition();
    const Vec2 reference = anchorReference();
    // The first layout skips this, so the authored anchoredPosition wins over the transform's
    // starting position.
    if (hasLaidOut_ && local != laidOut_)
        anchoredPosition = Vec2(local) - reference;
    laidOut_ = Vec3(reference + anchoredPosition, local.z);
    hasLaidOut_ = true;
    transform().setLocalPosition(laidOut_);
}

void UiRect::setAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    // Recording the written position keeps the next refresh from taking it for an outside move.
    laidOut_ = Vec3(anchorReference() + position, transform().localPosition().z);
    hasLaidOut_ = true;
    transform().setLocalPosition(laidOut_);
}

void UiRect::refreshChain() {
    // From the top down: each local position depends on the parent's size, and the world
    // position on every ancestor's local position.
    std::vector<Object*> chain;
    for (Object* at = &object(); at; at = at->parent())
        chain.push_back(at);
    for (size_t i = chain.size(); i-- > 0;) {
        if (UiRect* r = chain[i]->get<UiRect>()) {
            r->refresh();
        } else if (Canvas* c = chain[i]->get<Canvas>()) {
            c->refresh();
        }
    }
}

ScreenRect UiRect::screenRect() {
    refreshChain();
    const Mat4 world = transform().worldMatrix();
    // Column lengths give the scale without rotation. Column 3 is the pivot's position: at (400,
    // 300), 200 by 100 pixels with pivot 0.5 span (300, 250) to (500, 350).
    const Vec2 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])));
    const Vec2 pixels = size() * scale;
    const Vec2 min = Vec2(world[3]) - pixels * pivot;
    return {min, min + pixels};
}

void UiRect::describe(TypeBuilder<UiRect>& type) {
    type.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
}

}  // namespace stripes

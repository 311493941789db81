/*
 * Each frame adds to the time the screen has been shown, or resets it, then writes the resulting
 * fraction into the rectangle's right anchor.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace stripes {

bool LoadingBar::screenShown() const {
    for (const Object* at = object().parent(); at; at = at->parent()) {
        // Images that do not lead their children are passed over; with no leading image above, the
        // bar counts as shown.
        if (const Image* image = at->get<Image>(); image && image->childrenFollow)
            return image->enabled();
    }
    return true;
}

void LoadingBar::onFrame() {
    shownFor_ = screenShown() ? shownFor_ + world().clock().deltaTime() : 0.0;
    // One second shown out of 4 gives 0.25; a duration of 0 or less means full and avoids the
    // division.
    fraction_ = seconds > 0.f ? std::clamp(float(shownFor_ / seconds), 0.f, 1.f) : 1.f;
    if (UiRect* rect = object().get<UiRect>()) {
        rect->anchorMin.x = 0.f;
        rect->anchorMax.x = fraction_;
        rect->refresh();
    }
}

void LoadingBar::describe(TypeBuilder<LoadingBar>& type) {
    type.field("seconds", &LoadingBar::seconds);
}

}  // namespace stripes

/*
 * Decides once, at start, which control hint shows: the keys hint on anything but a phone, the
 * touch hint on a phone while the current level is 1.
 */
#include "game/level/ControlHints.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/store/Preferences.h"
#include "game/progress/PrefKeys.h"

namespace stripes {

void ControlHints::onStart() {
    const Application* app = Application::of(world());
    // A missing application service counts as no phone, so the keys hint shows.
    const bool phone = app && app->isPhone();
    const bool firstLevel = Preferences::getInt(PrefKeys::CurrentLevel, 1) == 1;
    if (Object* keys = keysHint.get())
        keys->setActive(!phone);
    if (Object* touch = touchHint.get())
        touch->setActive(phone && firstLevel);
}

void ControlHints::describe(TypeBuilder<ControlHints>& type) {
    type.field("keysHint", &ControlHints::keysHint).field("touchHint", &ControlHints::touchHint);
}

}  // namespace stripes

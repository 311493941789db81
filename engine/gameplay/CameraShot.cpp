/*
 * On enable, gives the follow camera two world points worked out from the object's transform at
 * that moment; moving the object later sends nothing new.
 */
#include "engine/gameplay/CameraShot.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes {

Vec3 CameraShot::place() const {
    return transform().position();
}

Vec3 CameraShot::lookAtPoint() const {
    return transform().transformPoint(lookAt);
}

void CameraShot::onEnable() {
    // Without a gameplay system or a camera the shot is skipped, and not tried again until the
    // next enable.
    if (auto* g = GameplaySystem::of(world())) {
        if (FollowCamera* camera = g->camera())
            camera->frame(place(), lookAtPoint());
    }
}

void CameraShot::describe(TypeBuilder<CameraShot>& type) {
    type.field("lookAt", &CameraShot::lookAt);
}

}  // namespace stripes

/*
 * Ties a marker's place in the gameplay system's list to its enable and disable hooks, and names
 * its scene fields.
 */
#include "engine/gameplay/MinimapMarker.h"

#include "engine/core/TypeBuilder.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes {

void MinimapMarker::onEnable() {
    // Hiding does not leave the list; the system skips hidden markers when it gathers them.
    if (auto* g = GameplaySystem::of(world()))
        g->add(*this);
}

void MinimapMarker::onDisable() {
    if (auto* g = GameplaySystem::of(world()))
        g->remove(*this);
}

void MinimapMarker::describe(TypeBuilder<MinimapMarker>& type) {
    type.field("icon", &MinimapMarker::icon)
        .field("color", &MinimapMarker::color)
        .field("size", &MinimapMarker::size);
}

}  // namespace stripes

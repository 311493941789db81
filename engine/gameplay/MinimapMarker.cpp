#include "engine/gameplay/MinimapMarker.h"

#include "engine/gameplay/GameplaySystem.h"

namespace stripes {

void MinimapMarker::onEnable() {
    if (auto* g = GameplaySystem::of(world()))
        g->add(*this);
}

void MinimapMarker::onDisable() {
    if (auto* g = GameplaySystem::of(world()))
        g->remove(*this);
}

}  // namespace stripes

/*
 * Looks up the scene's GameManager when called and starts its level-complete ending; without a
 * manager it only warns, and the manager ignores the call if an ending has already begun.
 */
#include "game/level/GameEndingCalled.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/level/GameManager.h"

namespace stripes {

void GameEndingCalled::GameEndCalled() {
    if (auto* manager = world().findObjectOfType<GameManager>()) {
        manager->levelcompletebeforeAds();
    } else {
        Log::warn("GameEndCalled: no level flow manager in the scene");
    }
}

void GameEndingCalled::describe(TypeBuilder<GameEndingCalled>& type) {
    type.op("GameEndCalled", &GameEndingCalled::GameEndCalled);
}

}  // namespace stripes

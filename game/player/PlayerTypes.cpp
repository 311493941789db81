/*
 * Describes the player behaviours to the global TypeRegistry, each under the name of its class, so
 * registerPlayerTypes has to run before those names are looked up.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/player/AttackingHandler.h"
#include "game/player/BoneManager.h"
#include "game/player/ObjectiveText.h"
#include "game/player/ThirdPersonUserControl.h"

namespace stripes {

void registerPlayerTypes() {
    auto& types = TypeRegistry::global();
    types.describe<ThirdPersonUserControl>("ThirdPersonUserControl");
    types.describe<AttackingHandler>("AttackingHandler");
    types.describe<ObjectiveText>("ObjectiveText");
    types.describe<BoneManager>("BoneManager");
}

}  // namespace stripes

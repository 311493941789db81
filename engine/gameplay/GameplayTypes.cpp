/*
 * Enters the gameplay component types in the global type registry, each under the name given
 * beside it.
 */
#include "engine/gameplay/GameplayTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/gameplay/CameraShot.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/gameplay/Turntable.h"
#include "engine/gameplay/ViewBlocker.h"

namespace stripes {

void registerGameplayTypes() {
    auto& types = TypeRegistry::global();
    // These strings are the names scene data uses, so changing one breaks the scenes that hold it,
    // even if the class keeps its name.
    types.describe<CharacterMotor>("CharacterMotor");
    types.describe<FollowCamera>("FollowCamera");
    types.describe<CameraShot>("CameraShot");
    types.describe<MinimapMarker>("MinimapMarker");
    types.describe<Minimap>("Minimap");
    types.describe<Turntable>("Turntable");
    types.describe<ViewBlocker>("ViewBlocker");
}

}  // namespace stripes

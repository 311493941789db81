#include "engine/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/gameplay/CameraShot.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/Minimap.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/gameplay/Turntable.h"

namespace stripes {

void registerGameplayTypes() {
    TypeRegistry::global()
        .add<CharacterMotor>("CharacterMotor")
        .field("movingTurnSpeed", &CharacterMotor::movingTurnSpeed)
        .field("stationaryTurnSpeed", &CharacterMotor::stationaryTurnSpeed)
        .field("turnAcceleration", &CharacterMotor::turnAcceleration)
        .field("jumpPower", &CharacterMotor::jumpPower)
        .field("gravityMultiplier", &CharacterMotor::gravityMultiplier)
        .field("runCycleLegOffset", &CharacterMotor::runCycleLegOffset)
        .field("moveSpeedMultiplier", &CharacterMotor::moveSpeedMultiplier)
        .field("animSpeedMultiplier", &CharacterMotor::animSpeedMultiplier)
        .field("groundCheckDistance", &CharacterMotor::groundCheckDistance)
        .field("walkSpeed", &CharacterMotor::walkSpeed)
        .field("runSpeed", &CharacterMotor::runSpeed)
        .field("crouchSpeedMultiplier", &CharacterMotor::crouchSpeedMultiplier)
        .field("crouchHeightMultiplier", &CharacterMotor::crouchHeightMultiplier);
    TypeRegistry::global()
        .add<FollowCamera>("FollowCamera")
        .field("target", &FollowCamera::target_)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("damping", &FollowCamera::damping)
        .field("lookAtHeight", &FollowCamera::lookAtHeight)
        .field("turnDamping", &FollowCamera::turnDamping)
        .field("clearance", &FollowCamera::clearance)
        .field("returnSpeed", &FollowCamera::returnSpeed);
    TypeRegistry::global().add<CameraShot>("CameraShot").field("lookAt", &CameraShot::lookAt);
    TypeRegistry::global()
        .add<MinimapMarker>("MinimapMarker")
        .field("icon", &MinimapMarker::icon)
        .field("color", &MinimapMarker::color)
        .field("size", &MinimapMarker::size);
    TypeRegistry::global()
        .add<Minimap>("Minimap")
        .field("target", &Minimap::target_)
        .field("range", &Minimap::range);
    TypeRegistry::global()
        .add<Turntable>("Turntable")
        .field("degreesPerSecond", &Turntable::degreesPerSecond);
}

}  // namespace stripes

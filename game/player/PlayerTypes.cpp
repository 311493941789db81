#include "game/player/PlayerTypes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/player/AttackingHandler.h"
#include "game/player/BoneManager.h"
#include "game/player/ObjectiveText.h"
#include "game/player/ThirdPersonUserControl.h"

namespace stripes {

void registerPlayerTypes() {
    using C = ThirdPersonUserControl;
    TypeRegistry::global()
        .add<C>("ThirdPersonUserControl")
        .field("StartPointsLevels", &C::StartPointsLevels)
        .field("joystick", &C::joystick)
        .field("Controls", &C::Controls)
        .field("MiniMap", &C::MiniMap)
        .field("TimeGameObject", &C::TimeGameObject)
        .field("houseSelection", &C::houseSelection)
        .field("bonesCounterText", &C::bonesCounterText)
        .field("totalBonesCollected", &C::totalBonesCollected)
        .field("BonesStatsScenerio", &C::BonesStatsScenerio)
        .field("BonesCollectedUpdated", &C::BonesCollectedUpdated)
        .field("TotalBonesAfterUpdation", &C::TotalBonesAfterUpdation)
        .field("StatusForHomes", &C::StatusForHomes)
        .field("HomeReachPoint", &C::HomeReachPoint)
        .field("HomeReachPoint1", &C::HomeReachPoint1)
        .field("HomeReachPoint2", &C::HomeReachPoint2)
        .field("HouseActiveScene", &C::HouseActiveScene)
        .field("HouseActiveSceneWithMeat", &C::HouseActiveSceneWithMeat)
        .field("HouseActiveSceneWithMeat2", &C::HouseActiveSceneWithMeat2)
        .field("HouseActiveSceneWithMeat3", &C::HouseActiveSceneWithMeat3)
        .field("HomesToActive", &C::HomesToActive)
        .field("animator", &C::animator)
        .field("bloodeffect", &C::bloodeffect)
        .field("level2endingScene", &C::level2endingScene)
        .field("LevelObjectives", &C::LevelObjectives)
        .field("attacksound", &C::attacksound)
        .field("thingsgather", &C::thingsgather)
        .field("particles", &C::particles)
        .field("attackstarted", &C::attackstarted)
        .field("boneCounter", &C::boneCounter)
        .field("meat", &C::meat)
        .op("Jump", &C::Jump)
        .op("JumpAttack", &C::JumpAttack)
        .op("OkButtonObjective", &C::OkButtonObjective)
        .op("ActiveControls", &C::ActiveControls)
        .op("DeActiveteUI", &C::DeActiveteUI)
        .op("EndOfAttack", &C::EndOfAttack)
        .op("AttackeActiveAgain", &C::AttackeActiveAgain)
        .op("BloodEffect", &C::BloodEffect)
        .op("BonesCountStatus", &C::BonesCountStatus)
        .op("ActiveHouseEndingScenerio", &C::ActiveHouseEndingScenerio)
        .op("GameEnd", &C::GameEnd);
    TypeRegistry::global()
        .add<AttackingHandler>("AttackingHandler")
        .op("AttackeActiveAgain", &AttackingHandler::AttackeActiveAgain);
    TypeRegistry::global()
        .add<ObjectiveText>("ObjectiveText")
        .field("objectiveText", &ObjectiveText::objectiveText);
    TypeRegistry::global()
        .add<BoneManager>("BoneManager")
        .field("bonechilds", &BoneManager::bonechilds);
}

}  // namespace stripes

#include "game/level/LevelTypes.h"

#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ControlHints.h"
#include "game/level/GameConstant.h"
#include "game/level/GameEndingCalled.h"
#include "game/level/GameManager.h"
#include "game/level/GoalProgress.h"
#include "game/level/TimeTrialScript.h"

namespace stripes {

void registerLevelTypes() {
    TypeRegistry::global()
        .add<GameManager>("GameManager")
        .field("pauseDialog", &GameManager::pauseDialog)
        .field("gamefailDialog", &GameManager::gamefailDialog)
        .field("gamecompleteDialog", &GameManager::gamecompleteDialog)
        .field("levelfailed", &GameManager::levelfailed)
        .field("levelComplete", &GameManager::levelComplete)
        .field("levelfailedSound", &GameManager::levelfailedSound)
        .field("levelCompleteSound", &GameManager::levelCompleteSound)
        .field("adSource", &GameManager::adSource)
        .field("rewardText", &GameManager::rewardText)
        .field("tigers", &GameManager::tigers)
        .op("RemoveBanner", &GameManager::RemoveBanner)
        .op("levelcompletebeforeAds", &GameManager::levelcompletebeforeAds)
        .op("levelfailbeforeAds", &GameManager::levelfailbeforeAds)
        .op("AdsCalling", &GameManager::AdsCalling)
        .op("GameComplete", &GameManager::GameComplete)
        .op("CashUpdate", &GameManager::CashUpdate)
        .op("GameFailed", &GameManager::GameFailed)
        .op("OnPauseButtonClick", &GameManager::OnPauseButtonClick)
        .op("OnResumeButtonClick", &GameManager::OnResumeButtonClick)
        .op("OnRestartButtonClick", &GameManager::OnRestartButtonClick)
        .op("OnMainMenuButtonClick", &GameManager::OnMainMenuButtonClick)
        .op("OnNextButtonClick", &GameManager::OnNextButtonClick)
        .op("OkButtonSetup", &GameManager::OkButtonSetup)
        .op("ActiveControlsDirect", &GameManager::ActiveControlsDirect)
        .op("OnJump", &GameManager::OnJump)
        .op("OnJumpAttack", &GameManager::OnJumpAttack);
    TypeRegistry::global().add<GameConstant>("GameConstant");
    TypeRegistry::global()
        .add<ControlHints>("ControlHints")
        .field("keysHint", &ControlHints::keysHint)
        .field("touchHint", &ControlHints::touchHint);
    TypeRegistry::global()
        .add<GoalProgress>("GoalProgress")
        .field("label", &GoalProgress::label)
        .field("goalNames", &GoalProgress::goalNames)
        .field("goalCounts", &GoalProgress::goalCounts)
        .field("meatLevels", &GoalProgress::meatLevels);
    TypeRegistry::global()
        .add<GameEndingCalled>("GameEndingCalled")
        .op("GameEndCalled", &GameEndingCalled::GameEndCalled);
    TypeRegistry::global()
        .add<TimeTrialScript>("TimeTrialScript")
        .field("leveltime", &TimeTrialScript::leveltime)
        .field("iscurrenttime", &TimeTrialScript::iscurrenttime)
        .op("showgameover", &TimeTrialScript::showgameover)
        .op("GetRemainingTime", &TimeTrialScript::GetRemainingTime);
}

}  // namespace stripes

/*
 * Enters the level flow's types into the one global type registry, pairing a class with its name
 * as text; the fields and operations are listed in the classes' own describe functions, such as
 * GoalProgress::describe.
 */
#include "game/level/LevelTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/level/ControlHints.h"
#include "game/level/GameConstant.h"
#include "game/level/GameEndingCalled.h"
#include "game/level/GameManager.h"
#include "game/level/GoalProgress.h"
#include "game/level/TimeTrialScript.h"

namespace stripes {

void registerLevelTypes() {
    auto& types = TypeRegistry::global();
    types.describe<GameManager>("GameManager");
    types.describe<GameConstant>("GameConstant");
    types.describe<ControlHints>("ControlHints");
    types.describe<GoalProgress>("GoalProgress");
    types.describe<GameEndingCalled>("GameEndingCalled");
    types.describe<TimeTrialScript>("TimeTrialScript");
}

}  // namespace stripes

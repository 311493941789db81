/*
 * Gives the global type registry each front-end behaviour under a string name, calling describe
 * once per class.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/frontend/BusSelectionScriptNew.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/MainMenuScriptNew.h"
#include "game/frontend/PrivacyPolicyHandlerScript.h"
#include "game/frontend/SoundManager.h"
#include "game/frontend/tweens.h"

namespace stripes {

void registerFrontendTypes() {
    // The strings are independent of the class names, so renaming a class leaves its registered
    // name as it was until the string is changed too.
    auto& types = TypeRegistry::global();
    types.describe<MainMenuScriptNew>("MainMenuScriptNew");
    types.describe<PrivacyPolicyHandlerScript>("PrivacyPolicyHandlerScript");
    types.describe<LevelSelectionScript>("LevelSelectionScript");
    types.describe<BusSelectionScriptNew>("BusSelectionScriptNew");
    types.describe<SoundManager>("SoundManager");
    types.describe<tweens>("tweens");
}

}  // namespace stripes

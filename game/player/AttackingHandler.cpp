/*
 * Passes an Enemy that enters the volume to the player's AttackedByPlayer while attackstarted
 * holds, then shuts itself with attackControlMyself until the delayed AttackeActiveAgain clears
 * it.
 */
#include "game/player/AttackingHandler.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/SceneLookup.h"
#include "game/player/ThirdPersonUserControl.h"

namespace stripes {

void AttackingHandler::onTriggerEnter(Object& other) {
    if (!other.hasTag("Enemy") || attackControlMyself)
        return;
    ThirdPersonUserControl* player = sceneLookup<ThirdPersonUserControl>(world());
    if (!player || !player->attackstarted)
        return;
    Log::info(other.tag());
    // Set only once both checks have passed, so a touch outside an attack starts no cooldown.
    attackControlMyself = true;
    player->AttackedByPlayer(other);
    invoke<&AttackingHandler::AttackeActiveAgain>(1.f);
}

void AttackingHandler::AttackeActiveAgain() {
    attackControlMyself = false;
}

void AttackingHandler::describe(TypeBuilder<AttackingHandler>& type) {
    type.op("AttackeActiveAgain", &AttackingHandler::AttackeActiveAgain);
}

}  // namespace stripes

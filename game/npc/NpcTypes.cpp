/*
 * Enters AnimalAIUpdated and HumanAI in the global TypeRegistry, each under the name of its own
 * class.
 */
#include "game/npc/NpcTypes.h"

#include "engine/core/TypeBuilder.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"

namespace stripes {

void registerNpcTypes() {
    auto& types = TypeRegistry::global();
    types.describe<AnimalAIUpdated>("AnimalAIUpdated");
    types.describe<HumanAI>("HumanAI");
}

}  // namespace stripes

#include "game/npc/NpcTypes.h"

#include "engine/audio/AudioCodecs.h"
#include "engine/core/TypeRegistry.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"

namespace stripes {

// Both kinds share one table: the same scene fields and the same names reached by name.
struct NpcTable {
    template <class AI>
    static void describe(const std::string& name) {
        using Base = NpcAI<AI>;
        TypeRegistry::global()
            .add<AI>(name)
            .field("animalTargetForNevMesh", own<AI>(&Base::animalTargetForNevMesh))
            .field("animations_name", own<AI>(&Base::animations_name))
            .field("t", own<AI>(&Base::t))
            .field("animalAnimationState", own<AI>(&Base::animalAnimationState))
            .field("startpointforRaycast", own<AI>(&Base::startpointforRaycast))
            .field("animationSounds", own<AI>(&Base::animationSounds))
            .field("RemainingDistance", own<AI>(&Base::RemainingDistance))
            .routine("checkRemainingDistance", &Base::checkRemainingDistance)
            .op("callLevelEnd", &Base::callLevelEnd)
            .op("GameEndCalling", &Base::GameEndCalling);
    }

    // A field of the shared base, as a field of the kind itself.
    template <class AI, class M>
    static M AI::*own(M NpcAI<AI>::*member) {
        return member;
    }
};

void registerNpcTypes() {
    NpcTable::describe<AnimalAIUpdated>("AnimalAIUpdated");
    NpcTable::describe<HumanAI>("HumanAI");
}

}  // namespace stripes

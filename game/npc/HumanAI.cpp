#include "game/npc/HumanAI.h"

#include "game/npc/NpcAIImpl.h"

namespace stripes {

template class NpcAI<HumanAI>;

size_t HumanAI::clipsNeededFor(AnimalAnimationState initial) {
    // Idle, walk, hit, run and death need 0 to 2; only these two initial states reach 5 and 6.
    return initial == JumpAttack || initial == roar ? 7 : 3;
}

size_t HumanAI::soundsNeeded(AnimalAnimationState initial) {
    // A human runs or roars only when it starts so.
    switch (initial) {
        case Run:
            return 3;
        case roar:
            return 1;
        default:
            return 0;
    }
}

std::string HumanAI::deadLine(int, int killCounter) {
    return "Counter " + std::to_string(killCounter);
}

int HumanAI::killsToComplete(int level) {
    switch (level) {
        case 5:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

bool HumanAI::dropsMeat(int) {
    return false;
}

}  // namespace stripes

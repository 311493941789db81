/*
 * Gives the animal's answers to what the shared NpcAI code asks about clips, sounds, kills and
 * meat, and instantiates that code for this kind.
 */
#include "game/npc/AnimalAIUpdated.h"

#include "game/npc/NpcAIImpl.h"

namespace stripes {

template class NpcAI<AnimalAIUpdated>;

size_t AnimalAIUpdated::clipsNeededFor(AnimalAnimationState) {
    // The highest clip index the shared code plays is 6, for roar, so seven names cover any
    // starting state.
    return 7;
}

size_t AnimalAIUpdated::soundsNeeded(AnimalAnimationState) {
    return 3;  // roar, (unused), run
}

std::string AnimalAIUpdated::deadLine(int level, int killCounter) {
    return "Current Level :: " + std::to_string(level) + "Animal dead Counter " +
           std::to_string(killCounter);
}

int AnimalAIUpdated::killsToComplete(int level) {
    switch (level) {
        case 1:
            return 2;
        case 6:
        case 9:
            return 3;
        default:
            return 0;
    }
}

bool AnimalAIUpdated::dropsMeat(int level) {
    return level == 4 || level == 7 || level == 10;
}

}  // namespace stripes

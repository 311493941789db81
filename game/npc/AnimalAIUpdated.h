#pragma once
// A wild animal: wanders between its navigation targets, leaps at the tiger when one of its
// sight rays finds it, dies on the second hit and, by level, completes the hunt or leaves a
// piece of meat behind.
#include <string>

#include "game/npc/NpcAI.h"

namespace stripes {

class AnimalAIUpdated : public NpcAI<AnimalAIUpdated> {
  private:
    friend class NpcAI<AnimalAIUpdated>;

    // Clip indices in animations_name.
    static constexpr size_t walkClip = 1;
    static constexpr size_t hitClip = 3;
    static constexpr size_t deathClip = 4;

    static constexpr bool leapsAtTiger = true;  // the tiger in sight: JumpAttack
    static constexpr bool logsSightings = false;
    static constexpr bool logsHitClip = true;
    static constexpr bool bodyTurnsKinematic = true;
    static constexpr bool bodyDropsAtDeath = false;

    static size_t soundsNeeded(AnimalAnimationState initial);
    static size_t clipsNeededFor(AnimalAnimationState initial);
    static std::string deadLine(int level, int killCounter);
    // Kills that complete the level; 0 where animal deaths never do.
    static int killsToComplete(int level);
    static bool dropsMeat(int level);
};

extern template class NpcAI<AnimalAIUpdated>;

}  // namespace stripes

#pragma once
// A human: wanders between its navigation targets like an animal but takes no notice of the
// tiger, sinks into the ground when it dies on the second hit, and completes the level by
// kills on the human levels. It leaves nothing behind.
#include <string>

#include "game/npc/NpcAI.h"

namespace stripes {

class HumanAI : public NpcAI<HumanAI> {
  private:
    friend class NpcAI<HumanAI>;

    // Clip indices in animations_name: idle and walk share one, as do run and death.
    static constexpr size_t walkClip = 0;
    static constexpr size_t hitClip = 1;
    static constexpr size_t deathClip = 2;

    static constexpr bool leapsAtTiger = false;
    static constexpr bool logsSightings = true;  // the tag of whatever a ray hits
    static constexpr bool logsHitClip = false;
    static constexpr bool bodyTurnsKinematic = false;
    static constexpr bool bodyDropsAtDeath = true;  // 2.5 units down

    static size_t soundsNeeded(AnimalAnimationState initial);
    static size_t clipsNeededFor(AnimalAnimationState initial);
    static std::string deadLine(int level, int killCounter);
    static int killsToComplete(int level);
    static bool dropsMeat(int level);
};

extern template class NpcAI<HumanAI>;

}  // namespace stripes

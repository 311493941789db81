#pragma once
// Reads and drives the private state of a non-player character (a friend of NpcAI).
#include "game/npc/NpcAI.h"

namespace stripes {

template <class AI>
struct NpcAIProbe {
    using State = typename AI::AnimalAnimationState;

    static bool walktarget(AI& ai) { return ai.walktarget; }
    static int r(AI& ai) { return ai.r; }
    static int activeobject(AI& ai) { return ai.activeobject; }
    static int currentLevel(AI& ai) { return ai.currentLevel; }
    static void Randomization(AI& ai, State state) { ai.Randomization(state); }
    static void getNavMeshTarget(AI& ai) { ai.getNavMeshTarget(); }
    static void callLevelEnd(AI& ai) { ai.callLevelEnd(); }
    static State randomState(AI& ai) { return ai.template GetRandomEnum<State, AI::roar>(); }
};

}  // namespace stripes

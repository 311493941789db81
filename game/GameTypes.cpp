#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/level/LevelTypes.h"
#include "game/npc/NpcTypes.h"
#include "game/player/PlayerTypes.h"

namespace stripes {

// Each subsystem keeps its own table beside its classes; this only calls them.
void registerGameTypes() {
    registerAdsTypes();
    registerFrontendTypes();
    registerLevelTypes();
    registerNpcTypes();
    registerPlayerTypes();
}

}  // namespace stripes

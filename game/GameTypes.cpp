#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/level/LevelTypes.h"

namespace stripes {

// Each subsystem keeps its own table beside its classes; this only calls them.
void registerGameTypes() {
    registerAdsTypes();
    registerFrontendTypes();
    registerLevelTypes();
}

}  // namespace stripes

#include "game/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/level/LevelTypes.h"

namespace stripes {

// Each subsystem keeps its own table beside its classes; this only calls them.
void registerGameTypes() {
    registerAdsTypes();
    registerLevelTypes();
}

}  // namespace stripes

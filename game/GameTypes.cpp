#include "game/GameTypes.h"

namespace stripes {

// Each subsystem keeps its own table beside its classes; this only calls them.
void registerGameTypes() {
}

}  // namespace stripes

/*
 * Defines the class-wide kill counter and zeroes it at start.
 */
#include "game/level/GameConstant.h"

namespace stripes {

ClassWide<int> GameConstant::animaldeadcounter{0};

void GameConstant::onStart() {
    animaldeadcounter = 0;
}

}  // namespace stripes

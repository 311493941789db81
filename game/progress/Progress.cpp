/*
 * Turns stored numbers into ones the game can use: a level goes to the nearest bound, an unknown
 * tiger becomes the first, and a cash sum stops at its limits.
 */
#include "game/progress/Progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace stripes {

int Progress::levelForIndexing(int stored) {
    int level = std::clamp(stored, kFirstLevel, kLastLevel);
    if (level != stored) {
        Log::warn("CurrentLevel " + std::to_string(stored) + " is outside 1..10; playing level " +
                  std::to_string(level));
    }
    return level;
}

int Progress::tigerForIndexing(int stored) {
    if (stored >= kFirstTiger && stored <= kLastTiger)
        return stored;
    Log::warn("SelectedBus " + std::to_string(stored) + " is outside 1..4; using tiger 1");
    return kFirstTiger;
}

int Progress::addCashSaturating(int cash, int amount) {
    // Widened before adding, so 2147483647 + 1 is held as 2147483648 and clamped back instead of
    // overflowing.
    std::int64_t sum = std::int64_t(cash) + amount;
    return int(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace stripes

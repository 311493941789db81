/*
 * Joins n into the key unchecked: 2 gives "Bus2Status".
 */
#include "game/progress/PrefKeys.h"

namespace stripes::PrefKeys {

std::string busStatusKey(int n) {
    return "Bus" + std::to_string(n) + "Status";
}

}  // namespace stripes::PrefKeys

/*
 * Registers nothing: the function is empty and calling it has no effect.
 */
#include "engine/input/InputTypes.h"

namespace stripes {

void registerInputTypes() {
}

}  // namespace stripes

/*
 * Describes NavAgent to the global type registry under the name "NavAgent".
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavAgent.h"

namespace stripes {

void registerNavTypes() {
    auto& types = TypeRegistry::global();
    types.describe<NavAgent>("NavAgent");
}

}  // namespace stripes

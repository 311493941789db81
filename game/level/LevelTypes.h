#pragma once

namespace stripes {

// The level flow's behaviours in the type table.
void registerLevelTypes();

}  // namespace stripes

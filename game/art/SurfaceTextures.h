#pragma once
// The textures models and the ground are painted with: fur, bark, leaves, rock, grass,
// water, earth, thatch, planks and cloth. Every one tiles on both axes.
#include "game/art/Picture.h"

namespace stripes::art {

enum class TigerSkin { Orange, White, Golden, Dark };

// Stripes run across v (so they ring a body built along its length); the band around
// u = 0.25 is the pale belly, plain at its middle (kPaleSpot).
Picture tigerFur(TigerSkin skin);
// Near-white fur for tinting by vertex colours.
Picture plainFur();
Picture bark();
Picture leaves();
Picture rock();
Picture grass();
Picture water();
Picture dirt();
Picture thatch();
Picture wood();
Picture cloth();
// Light, mostly grey detail for the ground: the terrain's own greens and greys multiply it.
Picture groundDetail();
// For a name nobody drew: light grey with a faint grain.
Picture neutral();

}  // namespace stripes::art

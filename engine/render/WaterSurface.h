#pragma once
// The top of a body of water, drawn as a rippled sheet: `extent` wide along the object's own
// x and z, `level` above its origin. What the water does to those in it is the game's own.
//
// Scene fields: "extent" ([x, z]), "level".
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace stripes {

class WaterSurface : public Component {
  public:
    static void describe(TypeBuilder<WaterSurface>& type);

    Vec2 extent{1.f};
    float level = 0.f;
};

}  // namespace stripes

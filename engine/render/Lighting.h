#pragma once
// The look of the outdoors: one sun, ambient light, the sky's gradient and the distance fog
// that fades the far world into the horizon.
#include "engine/core/Math.h"

namespace stripes {

struct Lighting {
    Vec3 sunDirection = glm::normalize(Vec3(-0.35f, -0.8f, 0.45f));  // the way the light goes
    Vec3 sunColor{1.f, 0.95f, 0.85f};
    Vec3 ambientColor{0.42f, 0.46f, 0.52f};        // from the sky, on what faces up
    Vec3 groundAmbientColor{0.30f, 0.29f, 0.24f};  // bounced off the ground, on what faces down
    Vec3 skyZenith{0.28f, 0.52f, 0.86f};
    Vec3 skyHorizon{0.78f, 0.86f, 0.93f};
    Vec3 groundHorizon{0.55f, 0.6f, 0.58f};  // below the horizon, seen from a hill
    float fogStart = 60.f;                   // metres from the camera
    float fogEnd = 220.f;                    // fully the horizon colour from here
    Vec3 waterColor{0.12f, 0.42f, 0.55f};
    float waterOpacity = 0.78f;
};

}  // namespace stripes

#pragma once
// A sprite on the UI, tinted by a colour. Its enabled flag (Component::enabled) is whether it
// is drawn.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Texture.h"

namespace stripes {

class Image : public Component {
  public:
    static void describe(TypeBuilder<Image>& type);

    std::shared_ptr<Texture> sprite;  // scene data names it; null draws a plain colour
    Color color;
    // The children are drawn only while this image is: a banner's caption comes and goes
    // with the banner when only the image's enabled flag is switched.
    bool childrenFollow = false;
    // Nine-slice drawing: the outer `slicePixels` of the sprite on each side are its border,
    // drawn `sliceUnits` thick (canvas units) whatever the size, so corners and rims stay
    // crisp on a wide panel; the middle stretches. 0 stretches the whole sprite.
    float slicePixels = 0.f;
    float sliceUnits = 0.f;
};

}  // namespace stripes

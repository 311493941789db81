#pragma once
// A texture shown as it is, such as an ad's picture put there at run time.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Texture.h"

namespace stripes {

class RawImage : public Component {
  public:
    static void describe(TypeBuilder<RawImage>& type);

    std::shared_ptr<Texture> texture;
    Color color;

    void setTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
};

}  // namespace stripes

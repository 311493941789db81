#pragma once
// Draws a model from the ModelLibrary at its object's place, posed from the Animator or
// AnimationPlayer on the same object when there is one. A name the library lacks draws a
// coloured box, so a scene shows every object before its art exists.
//
// Scene fields: "model", "texture", "material", "tint", "castShadow".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Material.h"

namespace stripes {

class ModelRenderer : public Component {
  public:
    static void describe(TypeBuilder<ModelRenderer>& type);

    std::string model;
    // Replaces the texture of every textured part when set.
    std::string texture;
    // When set, its main texture as it is now replaces every textured part's texture, so a
    // switched material (the tiger body chosen in the shop) shows at once. Wins over
    // `texture`.
    std::shared_ptr<Material> material;
    // Multiplies every part's colour.
    Color tint;
    // A soft shadow on the ground below the model.
    bool castShadow = true;

    // The texture name a part is drawn with: the material's, the override, or the part's own.
    std::string textureFor(const std::string& partTexture) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace stripes

#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/UiAssetCodecs.h"

namespace stripes {

void registerRenderTypes() {
    TypeRegistry::global()
        .add<ModelRenderer>("ModelRenderer")
        .field("model", &ModelRenderer::model)
        .field("texture", &ModelRenderer::texture)
        .field("material", &ModelRenderer::material)
        .field("tint", &ModelRenderer::tint)
        .field("castShadow", &ModelRenderer::castShadow);
}

}  // namespace stripes

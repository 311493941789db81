/*
 * Keeps the renderer's list of models in step with which components are enabled, and picks the
 * texture name each part is drawn with.
 */
#include "engine/render/ModelRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiAssetCodecs.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {

std::string ModelRenderer::textureFor(const std::string& partTexture) const {
    // A part without a texture stays plain: neither the material nor the override gives it one.
    if (partTexture.empty())
        return partTexture;
    if (material && material->mainTexture())
        return material->mainTexture()->name();
    if (!texture.empty())
        return texture;
    return partTexture;
}

void ModelRenderer::onEnable() {
    // With no renderer yet nothing is lost: its constructor collects the models already enabled.
    if (Renderer* r = Renderer::of(world()))
        r->add(*this);
}

void ModelRenderer::onDisable() {
    if (Renderer* r = Renderer::of(world()))
        r->remove(*this);
}

void ModelRenderer::describe(TypeBuilder<ModelRenderer>& type) {
    type.field("model", &ModelRenderer::model)
        .field("texture", &ModelRenderer::texture)
        .field("material", &ModelRenderer::material)
        .field("tint", &ModelRenderer::tint)
        .field("castShadow", &ModelRenderer::castShadow);
}

}  // namespace stripes

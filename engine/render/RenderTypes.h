#pragma once
// Registers the render components with the type table: ModelRenderer.
namespace stripes {

void registerRenderTypes();

}  // namespace stripes

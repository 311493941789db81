#pragma once
// Registers the render components with the type table: ModelRenderer, WaterSurface.
namespace stripes {

void registerRenderTypes();

}  // namespace stripes

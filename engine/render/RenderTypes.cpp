/*
 * Describes the render components to the global type registry under the names given here, fields
 * included.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/WaterSurface.h"

namespace stripes {

void registerRenderTypes() {
    auto& types = TypeRegistry::global();
    types.describe<ModelRenderer>("ModelRenderer");
    types.describe<WaterSurface>("WaterSurface");
}

}  // namespace stripes

/*
 * Registers the two scene fields under the names that scenes use for them.
 */
#include "engine/render/WaterSurface.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {

void WaterSurface::describe(TypeBuilder<WaterSurface>& type) {
    type.field("extent", &WaterSurface::extent).field("level", &WaterSurface::level);
}

}  // namespace stripes

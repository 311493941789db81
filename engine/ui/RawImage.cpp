/*
 * Registers the texture and its tint as scene fields, the texture being looked up by name.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiAssetCodecs.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {

void RawImage::describe(TypeBuilder<RawImage>& type) {
    type.field("texture", &RawImage::texture).field("color", &RawImage::color);
}

}  // namespace stripes

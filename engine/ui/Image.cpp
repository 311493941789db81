/*
 * Binds the image's members to the keys that scene data uses; the sprite is read through the codec
 * that finds a texture by name.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiAssetCodecs.h"
#include "engine/ui/UiFieldCodecs.h"

namespace stripes {

void Image::describe(TypeBuilder<Image>& type) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("childrenFollow", &Image::childrenFollow)
        .field("slicePixels", &Image::slicePixels)
        .field("sliceUnits", &Image::sliceUnits);
}

}  // namespace stripes

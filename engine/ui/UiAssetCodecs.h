#pragma once
// Scene fields that name a texture or a material: resolved through the UiAssets service of
// the world being loaded; null in the data means none; an unknown name fails the load.
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/ui/UiAssets.h"

namespace stripes {

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void read(const Json& j, std::shared_ptr<Texture>& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void read(const Json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
};

}  // namespace stripes

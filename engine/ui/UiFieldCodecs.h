#pragma once
// Scene-data readers for the plain value kinds UI fields use: colours ([r, g, b, a]), 2D
// vectors ([x, y]) and optional whole numbers (absent or null means none).
#include <optional>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Color.h"

namespace stripes {

template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vec2> {
    static void read(const Json& j, Vec2& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::optional<int>> {
    static void read(const Json& j, std::optional<int>& out, LoadContext& ctx);
};

}  // namespace stripes

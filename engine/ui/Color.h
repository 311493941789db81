#pragma once
// A UI colour, components 0..1; scene data writes it [r, g, b, a].
#include "engine/core/FieldCodec.h"

namespace stripes {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 4)
            ctx.fail("expected four numbers [r, g, b, a]");
        for (const Json& c : j) {
            if (!c.is_number())
                ctx.fail("expected four numbers [r, g, b, a]");
        }
        out = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
};

}  // namespace stripes

/*
 * Turns JSON values into colour, vector and optional integer fields, checking the shape before
 * reading. The reads after each check index the elements unguarded, so they count on ctx.fail not
 * returning.
 */
#include "engine/ui/UiFieldCodecs.h"

#include "engine/core/JsonFile.h"

namespace stripes {

void FieldCodec<Color>::read(const Json& j, Color& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4)
        ctx.fail("expected four numbers [r, g, b, a]");
    for (const Json& c : j) {
        if (!c.is_number())
            ctx.fail("expected four numbers [r, g, b, a]");
    }
    out = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

void FieldCodec<Vec2>::read(const Json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        ctx.fail("expected two numbers [x, y]");
    }
    out = Vec2(j[0].get<float>(), j[1].get<float>());
}

void FieldCodec<std::optional<int>>::read(const Json& j, std::optional<int>& out,
                                          LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Tests how the number is stored, not its value: 3 passes, but 3.0 is parsed as floating point
    // and refused.
    if (!j.is_number_integer())
        ctx.fail("expected a whole number or null");
    out = j.get<int>();
}

}  // namespace stripes

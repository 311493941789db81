#pragma once
// A UI colour, components 0..1; scene data writes it [r, g, b, a] (UiFieldCodecs.h).

namespace stripes {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

}  // namespace stripes

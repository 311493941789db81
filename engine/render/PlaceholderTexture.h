#pragma once
// Stand-ins for textures whose pixels the art code has not made yet: every name gets a
// colour of its own, so untextured things can still be told apart on screen.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace stripes {

// A soft colour picked by the name's hash; the same name always gets the same colour.
Color placeholderColor(std::string_view name);

// RGBA pixels, `size` x `size`: the name's colour in a faint tile pattern.
std::vector<std::uint8_t> placeholderPixels(std::string_view name, int size);

}  // namespace stripes

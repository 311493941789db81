#pragma once
// The optional argument of an operation reached by name or scheduled for later.
#include <variant>

namespace stripes {

using OpArg = std::variant<std::monostate, int, float, bool>;
enum class ArgKind { None, Int, Float, Bool };

}  // namespace stripes

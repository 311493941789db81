#pragma once
// Text from outside (keys from a saved file, names from data) shown safely: control
// characters, backslashes and bytes that are not UTF-8 become escapes, so a line stays one
// line, shows every byte it holds and cannot steer the terminal it is printed on.
#include <string>
#include <string_view>

namespace stripes {

// "\n", "\t", "\r", "\\" and "\xHH" for the rest; valid UTF-8 text outside the C1 controls
// stays as it is.
std::string printable(std::string_view text);

}  // namespace stripes

/*
 * Translates between keys and their names through one table indexed by the key's number, so both
 * directions agree only while the table keeps the enumeration's order. Key::Digit0, for one, is 26
 * and finds the 27th entry.
 */
#include "engine/input/Key.h"

#include <array>

namespace stripes {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",          "B",        "C",         "D",       "E",        "F",         "G",
    "H",          "I",        "J",         "K",       "L",        "M",         "N",
    "O",          "P",        "Q",         "R",       "S",        "T",         "U",
    "V",          "W",        "X",         "Y",       "Z",        "Digit0",    "Digit1",
    "Digit2",     "Digit3",   "Digit4",    "Digit5",  "Digit6",   "Digit7",    "Digit8",
    "Digit9",     "Space",    "Escape",    "Enter",   "Tab",      "Backspace", "LeftShift",
    "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up",        "Down",
    "Left",       "Right",    "F1",        "F2",      "F3",       "F4",        "F5",
    "F6",         "F7",       "F8",        "F9",      "F10",      "F11",       "F12",
};

}  // namespace

// Key::Count and numbers outside the enumeration give an empty view. Other results point at string
// literals and stay valid for good.
std::string_view keyName(Key key) {
    const int i = int(key);
    return i >= 0 && i < kKeyCount ? kNames[size_t(i)] : std::string_view{};
}

// The match is exact, case included: "a" finds nothing.
std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (kNames[size_t(i)] == name)
            return Key(i);
    }
    return std::nullopt;
}

}  // namespace stripes

#pragma once
// Keyboard keys the game and its scripts can name.
#include <optional>
#include <string_view>

namespace stripes {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Escape,
    Enter,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count  // not a key: the number of keys
};

constexpr int kKeyCount = int(Key::Count);

// The key's name as scripts write it: the enumerator's own name ("A", "Digit1", "LeftShift").
std::string_view keyName(Key key);
// The key with that exact name, or nothing.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace stripes

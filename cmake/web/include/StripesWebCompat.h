#pragma once
// What the web toolchain's C++ library (libc++ 13) lacks of C++20 and the game uses. Included
// only by the web build, ahead of every source file; the desktop build never sees it.
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#include <cctype>
#include <experimental/coroutine>
#include <limits>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

// Floating-point from_chars, as strtod reads it in the "C" locale (the only one the web build
// has): the whole range or a prefix of it, never past `last`.
template <class T>
inline from_chars_result stripesFloatFromChars(const char* first, const char* last, T& value) {
    const std::string text(first, last);
    // strtold also takes what from_chars refuses: leading space, a plus sign, hex digits.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return {first, errc::invalid_argument};
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] | 0x20) == 'x') {
        value = digits ? -T(0) : T(0);
        return {first + digits + 1, errc()};
    }
    char* end = nullptr;
    const long double parsed = std::strtold(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (parsed > static_cast<long double>(numeric_limits<T>::max()) ||
        parsed < -static_cast<long double>(numeric_limits<T>::max()))
        return {stop, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return stripesFloatFromChars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return stripesFloatFromChars(first, last, value);
}

}  // namespace std

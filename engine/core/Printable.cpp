/*
 * Makes any bytes fit for one line of text. Plain ASCII and well-formed UTF-8 pass through, while
 * control characters, backslashes and broken bytes become visible escapes. The loop in printable
 * takes one character or one bad byte at a time, so damage in one spot leaves the text after it
 * readable.
 */
#include "engine/core/Printable.h"

namespace stripes {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
size_t utf8Length(std::string_view text) {
    // Past the end this gives 0, which no continuation range accepts, so a sequence cut short
    // counts as malformed.
    const auto byte = [&](size_t i) { return i < text.size() ? (unsigned char)text[i] : 0u; };
    const unsigned lead = byte(0);
    const auto continues = [&](size_t i, unsigned low, unsigned high) {
        return byte(i) >= low && byte(i) <= high;
    };
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf)
        return continues(1, 0x80, 0xbf) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // No overlong forms, no surrogates.
        const unsigned low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
        return continues(1, low, high) && continues(2, 0x80, 0xbf) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // After 0xf0 a second byte below 0x90 would be overlong; after 0xf4 one above 0x8f would
        // pass U+10FFFF, the last code point.
        const unsigned low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
        return continues(1, low, high) && continues(2, 0x80, 0xbf) && continues(3, 0x80, 0xbf) ? 4
                                                                                               : 0;
    }
    return 0;
}

// U+0080 to U+009F are valid UTF-8, 0xc2 0x80 to 0xc2 0x9f, but some terminals obey them as
// controls.
bool isC1Control(std::string_view sequence) {
    return sequence.size() == 2 && (unsigned char)sequence[0] == 0xc2 &&
           (unsigned char)sequence[1] < 0xa0;
}

void appendHex(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The high four bits come first: 0x1b gives digits 1 and 11, written \x1b.
    out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = (unsigned char)text[i];
        // The backslash is escaped as well, so a real newline and a typed backslash with an n stay
        // distinct in the output.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
            ++i;
        } else if (c == '\\' || c == '\n' || c == '\t' || c == '\r') {
            out += {'\\', c == '\\' ? '\\' : c == '\n' ? 'n' : c == '\t' ? 't' : 'r'};
            ++i;
        } else if (const size_t n = utf8Length(text.substr(i));
                   n > 0 && !isC1Control(text.substr(i, n))) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only one byte is used up: 0xff followed by A gives \xffA.
            appendHex(out, c);
            ++i;
        }
    }
    return out;
}

}  // namespace stripes

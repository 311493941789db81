// Text from outside shown as one line of plain characters, every byte still told apart.
#include "engine/core/Printable.h"

#include <gtest/gtest.h>

namespace stripes {
namespace {

struct Case {
    std::string text;
    std::string shown;
};

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const Case cases[] = {
        {"UserCash", "UserCash"},
        {"Bus 2 Status, \"quoted\"", "Bus 2 Status, \"quoted\""},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"back\\slash", "back\\\\slash"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"M\xc3\xbcnze \xe2\x82\xac \xf0\x9f\x90\xaf",
         "M\xc3\xbcnze \xe2\x82\xac \xf0\x9f\x90\xaf"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                             // a C1 control, the one-byte escape start
        {"cut \xe2\x82", "cut \\xe2\\x82"},            // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"\xff", "\\xff"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace stripes

/*
 * Feeds script text and file paths to the parser and checks what comes back: a script with its
 * steps, or a false result with a message in the caller's error string. Parsing is tried on one
 * long valid script, then on one faulty text per case. Reading from disk comes last, with paths
 * that must be refused and one shipped script that must load. The messages are part of what is
 * checked, since they lead a script's writer to the faulty line.
 */
#include "app/drive/Script.h"

#include <gtest/gtest.h>

namespace stripes {
namespace {

TEST(Script, ReadsEveryActionWithItsArguments) {
    std::string error;
    auto s = Script::parse(
        "# a comment\n"
        "wait 1.5\n"
        "  frames 3\n"
        "click Canvas/Main Menu/Play\n"
        "key LeftShift down\n"
        "tap Space\n"
        "axis Horizontal -0.5\n"
        "stick 0 1\n"
        "goto 12.5 -3\n"
        "attack\n"
        "hunt Enemy\n"
        "expect-log Level Complete\n"
        "expect-pref UserCash 500\n"
        "expect-active Canvas/Dialog\n"
        "screenshot shots/menu.png\n",
        "t.script", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->steps.size(), 14u);
    EXPECT_EQ(s->steps[0].line, 2);
    // The argument of click stays one word, spaces included, while expect-pref splits into a key
    // and a value.
    EXPECT_EQ(s->steps[2].words, std::vector<std::string>{"Canvas/Main Menu/Play"});
    EXPECT_EQ(s->steps[10].words, std::vector<std::string>{"Level Complete"});
    EXPECT_EQ(s->steps[11].words, (std::vector<std::string>{"UserCash", "500"}));
}

TEST(Script, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Numbers must be finite and in range: 1e39 is beyond the largest float, about 3.4e38, and
    // 2147483648 is one more than a signed 32-bit integer holds.
    for (Case c :
         {Case{"jump\n", "t.script:1: unknown action \"jump\""}, Case{"wait\n", "t.script:1"},
          Case{"wait soon\n", "wait needs seconds"}, Case{"\nframes -2\n", "t.script:2"},
          Case{"key A sideways\n", "down or up"}, Case{"goto 1\n", "t.script:1"},
          Case{"stick a b\n", "numbers"}, Case{"attack now\n", "wrong number"},
          Case{"click\n", "t.script:1"}, Case{"expect-pref UserCash lots\n", "whole number"},
          Case{"wait inf\n", "wait needs seconds"}, Case{"wait nan\n", "wait needs seconds"},
          Case{"wait 1e39\n", "wait needs seconds"}, Case{"wait -0.5\n", "wait needs seconds"},
          Case{"axis Horizontal inf\n", "axis needs numbers"},
          Case{"stick nan nan\n", "stick needs numbers"}, Case{"goto 1 -inf\n", "goto needs"},
          Case{"frames 99999999999\n", "frames needs a count"},
          Case{"expect-pref UserCash 2147483648\n", "whole number"}}) {
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, "t.script", error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Script, AFileThatIsNoScriptIsRefused) {
    struct Case {
        const char* path;
        const char* says;
    };
    // /dev/zero never ends, so this case returns only because reading stops at a size limit.
    for (Case c : {Case{STRIPES_SOURCE_DIR "/tests/scripts", "is a folder, not a script"},
                   Case{"/dev/zero", "more than 1 MiB, too long for a script"},
                   Case{STRIPES_SOURCE_DIR "/tests/scripts/none.script", "cannot be read"}}) {
        std::string error;
        EXPECT_FALSE(Script::readFile(c.path, error)) << c.path;
        EXPECT_EQ(error, std::string(c.path) + ": " + c.says) << error;
    }
    std::string error;
    auto shipped = Script::readFile(STRIPES_SOURCE_DIR "/tests/scripts/buy-tiger.script", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_FALSE(shipped->steps.empty());
}

}  // namespace
}  // namespace stripes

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
    EXPECT_EQ(s->steps[2].words, std::vector<std::string>{"Canvas/Main Menu/Play"});
    EXPECT_EQ(s->steps[10].words, std::vector<std::string>{"Level Complete"});
    EXPECT_EQ(s->steps[11].words, (std::vector<std::string>{"UserCash", "500"}));
}

TEST(Script, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    for (Case c :
         {Case{"jump\n", "t.script:1: unknown action \"jump\""}, Case{"wait\n", "t.script:1"},
          Case{"wait soon\n", "wait needs seconds"}, Case{"\nframes -2\n", "t.script:2"},
          Case{"key A sideways\n", "down or up"}, Case{"goto 1\n", "t.script:1"},
          Case{"stick a b\n", "numbers"}, Case{"attack now\n", "wrong number"},
          Case{"click\n", "t.script:1"}, Case{"expect-pref UserCash lots\n", "whole number"}}) {
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, "t.script", error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace stripes

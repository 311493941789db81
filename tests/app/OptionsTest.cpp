// The command line as users type it: options before or after the words of `prefs`, and one
// clear line for anything that makes no sense.
#include "app/Options.h"

#include <gtest/gtest.h>

namespace stripes {
namespace {

TEST(Options, OptionsGoBeforeOrAfterThePrefsWords) {
    using Words = std::vector<std::string>;
    struct Case {
        Words args;
        Words prefs;
    };
    // The word prefs itself is dropped and the rest keep their order wherever --data-dir stands.
    // Here -5 counts as a value, not an option; after -- even --odd and -h are plain words, and
    // the -- is not kept.
    const Case cases[] = {
        {{"--data-dir", "D", "prefs", "list"}, {"list"}},
        {{"prefs", "list", "--data-dir", "D"}, {"list"}},
        {{"prefs", "set", "--data-dir", "D", "UserCash", "5"}, {"set", "UserCash", "5"}},
        {{"prefs", "set", "UserCash", "-5", "--data-dir", "D"}, {"set", "UserCash", "-5"}},
        {{"--data-dir", "D", "prefs", "set", "--", "--odd", "-h"}, {"set", "--odd", "-h"}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = parseOptions(c.args, error);
        // ASSERT rather than EXPECT, because the lines below read through o, which is empty when
        // parsing fails.
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->dataDir, "D");
        EXPECT_EQ(o->prefsCommand, c.prefs);
    }
}

TEST(Options, EveryOptionTakesItsValue) {
    std::string error;
    auto o = parseOptions(
        {"--frames", "12", "--seconds", "2.5", "--seed", "7", "--platform", "android", "--levels",
         "3-5", "--size", "640x480", "--assets", "A", "--script", "s.script", "--headless"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->platform, "android");
    // A range is split into its two ends: 3-5 gives 3 and 5, much as 640x480 gives a width and a
    // height.
    EXPECT_EQ(o->firstLevel, 3);
    EXPECT_EQ(o->lastLevel, 5);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 480);
    EXPECT_EQ(o->assetsDir, "A");
    EXPECT_EQ(o->script, "s.script");
    EXPECT_TRUE(o->headless);
    // Arguments without prefs leave the command unset, which is not the same as an empty list of
    // words.
    EXPECT_FALSE(o->prefsCommand);
}

TEST(Options, NonsenseIsOneLineThatNamesTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Some of these look well formed and are still refused: the standard conversions accept inf
    // and nan as floating-point values, and 100x100 has the right shape. An option is not
    // swallowed as the value of the one before it, so --data-dir --seed 5 complains about
    // --data-dir.
    const Case cases[] = {
        {{"--data-dir", "--seed", "5"}, "--data-dir needs a value: --data-dir DIR"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "2x"}, "--frames needs a whole number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--levels", "0-11"}, "--levels is a level N or a range A-B"},
        {{"--size", "100x100"}, "--size is WIDTHxHEIGHT"},
        {{"--platform", "toaster"}, "--platform is desktop, android or iphone"},
        {{"--fast"}, "unknown option --fast"},
        {{"play"}, "unknown argument play"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
        {{"--autoplay", "--script", "s"}, "do not go together"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The message carries no newline, not even at its end; ending the line is left to whoever
        // prints it.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(Options, HelpListsEveryOption) {
    // Help comes back as a flag in a successful result, and it still counts after another option.
    std::string error;
    for (const char* flag : {"--help", "-h"})
        EXPECT_TRUE(parseOptions({"--headless", flag}, error)->help);
    const std::string text = usage();
    // The spaces are part of the match: two in front and one behind pin down the whole entry, so "
    // --levels N " would not be found in "  --levels N|A-B ".
    for (const char* line :
         {"  --headless ", "  --frames N ", "  --seconds S ", "  --data-dir DIR ",
          "  --assets DIR ", "  --platform KIND ", "  --seed N ", "  --script FILE ",
          "  --autoplay ", "  --levels N|A-B ", "  --screenshot FILE ", "  --size WxH ",
          "  --help ", "prefs list | get KEY | set KEY VALUE"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace stripes

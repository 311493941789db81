// Class-wide values go back to their start values as a new process would have them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ClassWide.h"

namespace stripes {
namespace {

// As a game class holds them: static members, alive for the whole process.
struct Counters {
    static inline ClassWide<int> kills{0};
    static inline ClassWide<bool> chasing{true};
    static inline ClassWide<std::string> lastLevel{"none"};
};

TEST(ClassWide, ResetAllRestoresEveryStartValue) {
    Counters::kills = 3;
    Counters::kills.ref() += 2;
    Counters::chasing = false;
    Counters::lastLevel = std::string("level 4");
    EXPECT_EQ(Counters::kills, 5);
    EXPECT_FALSE(Counters::chasing);
    EXPECT_EQ(Counters::lastLevel.get(), "level 4");

    ClassWideValues::resetAll();
    EXPECT_EQ(Counters::kills.get(), 0);
    EXPECT_TRUE(Counters::chasing);
    EXPECT_EQ(Counters::lastLevel.get(), "none");

    Counters::kills = 1;
    ClassWideValues::resetAll();
    EXPECT_EQ(int(Counters::kills), 0) << "every reset, not just the first";
}

}  // namespace
}  // namespace stripes

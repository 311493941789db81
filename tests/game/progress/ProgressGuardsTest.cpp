// Stored values that reach an index or a sum are kept in range, loudly.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

struct IndexCase {
    int stored;
    int used;
};

void expectIndexing(int (*guard)(int), const std::vector<IndexCase>& cases) {
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(guard(c.stored), c.used) << "stored " << c.stored;
        const bool clamped = c.stored != c.used;
        ASSERT_EQ(log.lines().size(), clamped ? 1u : 0u) << "stored " << c.stored;
        if (clamped) {
            EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        }
    }
}

TEST(ProgressGuards, LevelIsClampedIntoOneToTen) {
    expectIndexing(
        Progress::levelForIndexing,
        {{1, 1}, {5, 5}, {10, 10}, {0, 1}, {-3, 1}, {11, 10}, {INT_MIN, 1}, {INT_MAX, 10}});
}

TEST(ProgressGuards, LevelWarningNamesTheKeyAndBothValues) {
    LogCapture log;
    Progress::levelForIndexing(11);
    EXPECT_TRUE(log.containsPart("CurrentLevel 11"));
    EXPECT_TRUE(log.containsPart("10"));
}

TEST(ProgressGuards, TigerOutsideOneToFourIsTigerOne) {
    expectIndexing(Progress::tigerForIndexing,
                   {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {5, 1}, {-1, 1}, {INT_MAX, 1}});
}

TEST(ProgressGuards, CashSaturatesInsteadOfOverflowing) {
    struct Case {
        int cash, amount, expected;
    };
    const Case cases[] = {
        {0, 500, 500},
        {1000, -300, 700},
        {300, -300, 0},
        {300, -1000, 0},
        {INT_MAX - 100, 500, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {0, INT_MIN, 0},
        {-50, 500, 450},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Progress::addCashSaturating(c.cash, c.amount), c.expected)
            << c.cash << " + " << c.amount;
    }
}

TEST(PrefKeys, TigerKeysAreBuiltFromTheNumber) {
    EXPECT_EQ(PrefKeys::busStatusKey(2), "Bus2Status");
    EXPECT_EQ(PrefKeys::busStatusKey(3), "Bus3Status");
    EXPECT_EQ(PrefKeys::busStatusKey(4), "Bus4Status");
}

}  // namespace
}  // namespace stripes

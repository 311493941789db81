// Stored values that reach an index or a sum are kept in range, loudly.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

// Checks the functions that stand between saved integers and the code using them, and the texts
// under which those integers are saved. The index guards share one table-driven helper, which ties
// the returned value to the log: a changed value must give exactly one warning and an unchanged
// one none. Cash is checked by result alone, and the key tests compare literal text.
struct IndexCase {
    int stored;
    int used;
};

void expectIndexing(int (*guard)(int), const std::vector<IndexCase>& cases) {
    for (const auto& c : cases) {
        // A new capture per case, so the line count below belongs to this one call.
        LogCapture log;
        EXPECT_EQ(guard(c.stored), c.used) << "stored " << c.stored;
        const bool clamped = c.stored != c.used;
        // ASSERT leaves the helper on a mismatch, so lines()[0] is not read from an empty list.
        ASSERT_EQ(log.lines().size(), clamped ? 1u : 0u) << "stored " << c.stored;
        if (clamped) {
            EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        }
    }
}

// Out-of-range levels go to the nearer end: 0 becomes 1 and 11 becomes 10. INT_MIN and INT_MAX
// cover the extremes.
TEST(ProgressGuards, LevelIsClampedIntoOneToTen) {
    expectIndexing(
        Progress::levelForIndexing,
        {{1, 1}, {5, 5}, {10, 10}, {0, 1}, {-3, 1}, {11, 10}, {INT_MIN, 1}, {INT_MAX, 10}});
}

TEST(ProgressGuards, LevelWarningNamesTheKeyAndBothValues) {
    for (auto [stored, played] : {std::pair{11, 10}, std::pair{0, 1}, std::pair{-7, 1}}) {
        LogCapture log;
        Progress::levelForIndexing(stored);
        EXPECT_TRUE(log.contains("CurrentLevel " + std::to_string(stored) +
                                 " is outside 1..10; playing level " + std::to_string(played)));
    }
}

// Unlike levels, a tiger that is too high does not go to the nearest valid one: 5 gives 1, not 4.
TEST(ProgressGuards, TigerOutsideOneToFourIsTigerOne) {
    expectIndexing(Progress::tigerForIndexing,
                   {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 1}, {5, 1}, {-1, 1}, {INT_MAX, 1}});
}

TEST(ProgressGuards, CashSaturatesInsteadOfOverflowing) {
    struct Case {
        int cash, amount, expected;
    };
    // The sum is held within 0..INT_MAX: INT_MAX - 100 plus 500 would pass the top by 400 and
    // stays at INT_MAX, while 300 - 1000 stops at 0. The limit applies to the result, not to the
    // starting cash: -50 + 500 is 450, not 500.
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

// The key texts are the saved data of every earlier version: a renamed key loses a
// player's progress.
TEST(PrefKeys, EveryKeyKeepsItsSavedText) {
    const std::pair<std::string_view, const char*> keys[] = {
        {PrefKeys::CurrentLevel, "CurrentLevel"},
        {PrefKeys::totalLevels, "totalLevels"},
        {PrefKeys::UserCash, "UserCash"},
        {PrefKeys::SelectedBus, "SelectedBus"},
        {PrefKeys::SelectedMode, "SelectedMode"},
        {PrefKeys::Sound, "Sound"},
        {PrefKeys::Music, "Music"},
        {PrefKeys::AlreadyRated, "AlreadyRated"},
        {PrefKeys::NoticeShown, "NoticeShown"},
        {PrefKeys::BoneGet, "BoneGet"},
        {PrefKeys::TotalBoneGet, "TotalBoneGet"},
        {PrefKeys::SetHome, "SetHome"},
        {PrefKeys::RemainingTime, "RemainingTime"},
    };
    for (const auto& [key, text] : keys)
        EXPECT_EQ(key, text);
}

TEST(PrefKeys, TigerKeysAreBuiltFromTheNumber) {
    EXPECT_EQ(PrefKeys::busStatusKey(2), "Bus2Status");
    EXPECT_EQ(PrefKeys::busStatusKey(3), "Bus3Status");
    EXPECT_EQ(PrefKeys::busStatusKey(4), "Bus4Status");
    // Two digits rule out a key built by adding the number to a single character.
    EXPECT_EQ(PrefKeys::busStatusKey(10), "Bus10Status") << "the number in decimal";
}

}  // namespace
}  // namespace stripes

// Reading and writing values, within a run and across runs.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

// Checks what a store returns for unwritten, rewritten and reopened keys, and how it behaves when
// there is no usable file. Each test gets its own scratch directory and a log capture, so expected
// warnings, or their absence, can be checked. Tests across runs destroy one store and open another
// on the same path, so the values must come from the file.
class ReadWrite : public ::testing::Test {
  protected:
    test::ScratchDir dir{"store"};
    // Built from dir, so it must stay declared after it.
    std::filesystem::path file = dir / "prefs.sqlite";
    LogCapture log;
};

TEST_F(ReadWrite, NeverWrittenKeyReadsTheCallersDefault) {
    auto store = PreferencesStore::open(file);
    EXPECT_EQ(store->getInt("Sound"), 0);
    EXPECT_EQ(store->getInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store->getInt("SelectedBus", -7), -7);
    // Reading with a default does not store that default: three reads leave the list empty.
    EXPECT_TRUE(store->all().empty());
    EXPECT_TRUE(log.lines().empty()) << "a first run is not a problem";
}

TEST_F(ReadWrite, WriteIsVisibleAtOnceAndReplacesTheEarlierValue) {
    auto store = PreferencesStore::open(file);
    store->setInt("UserCash", 500);
    EXPECT_EQ(store->getInt("UserCash"), 500);
    store->setInt("UserCash", 1000);
    EXPECT_EQ(store->getInt("UserCash", 3), 1000) << "a written key ignores the default";
}

TEST_F(ReadWrite, KeysAreCaseSensitive) {
    auto store = PreferencesStore::open(file);
    store->setInt("Sound", 1);
    EXPECT_EQ(store->getInt("sound"), 0);
    EXPECT_EQ(store->getInt("SOUND", 9), 9);
}

TEST_F(ReadWrite, ReopeningKeepsEveryValueIncludingTheExtremes) {
    // Kept in the order all() returns, as it is compared directly: capitals sort before small
    // letters, so "UserCash" precedes "lowest".
    const std::vector<std::pair<std::string, int>> written = {
        {"Bus3Status", 1},     {"CurrentLevel", 11}, {"RemainingTime", -42},
        {"UserCash", INT_MAX}, {"lowest", INT_MIN},  {"zero", 0},
    };
    {
        auto store = PreferencesStore::open(file);
        for (const auto& [key, value] : written)
            store->setInt(key, value);
        // Ends on 0 again, so a written zero must remain a listed key and not count as never
        // written.
        store->setInt("zero", 5);
        store->setInt("zero", 0);
    }
    auto reopened = PreferencesStore::open(file);
    EXPECT_EQ(reopened->all(), written) << "all() lists every key, sorted";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ReadWrite, OpenCreatesMissingParentDirectories) {
    auto nested = dir / "a/b/c/prefs.sqlite";
    // The temporary store is destroyed at the end of this statement, so the read below opens the
    // file anew.
    PreferencesStore::open(nested)->setInt("NoticeShown", 1);
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_EQ(PreferencesStore::open(nested)->getInt("NoticeShown"), 1);
}

TEST_F(ReadWrite, InMemoryStoreWorksButKeepsNothing) {
    auto store = PreferencesStore::inMemory();
    EXPECT_FALSE(store->persistent());
    // The result says whether the value reached the disk, not whether it was accepted: the next
    // line still reads 3.
    EXPECT_FALSE(store->setInt("BoneGet", 3)) << "nothing reaches a disk";
    EXPECT_EQ(store->getInt("BoneGet"), 3);
    EXPECT_EQ(PreferencesStore::inMemory()->getInt("BoneGet"), 0);
}

TEST_F(ReadWrite, UnusableLocationKeepsValuesInMemoryWithAWarning) {
    // A plain file stands where a parent directory is needed, so opening fails for every user,
    // root included.
    test::writeText(dir / "not-a-dir", "x");
    auto store = PreferencesStore::open(dir / "not-a-dir/prefs.sqlite");
    EXPECT_FALSE(store->readFromDisk());
    EXPECT_FALSE(store->setInt("UserCash", 10));
    EXPECT_EQ(store->getInt("UserCash"), 10);
    // One warning covers both the failed open and the failed write; the assertion also guards the
    // index below.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.containsPart("cannot read"));
    EXPECT_TRUE(log.containsPart("keeping progress in memory"));
    EXPECT_EQ(test::readText(dir / "not-a-dir"), "x");
}

}  // namespace
}  // namespace stripes

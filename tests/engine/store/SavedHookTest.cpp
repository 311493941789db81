// The saved hook is how a browser build copies the store into persistent storage: it must
// run after each write, once the value is in the file, and never for values kept in memory.
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/PreferencesStore.h"
#include "tests/support/ScratchDir.h"

namespace stripes {
namespace {

TEST(SavedHook, RunsAfterEachWriteWithTheValueAlreadyInTheFile) {
    test::ScratchDir dir{"store"};
    const auto file = dir / "prefs.sqlite";
    auto store = PreferencesStore::open(file);
    std::vector<int> seenOnDisk;
    store->setSavedHook(
        [&] { seenOnDisk.push_back(PreferencesStore::open(file)->getInt("UserCash", -1)); });

    store->setInt("UserCash", 100);
    store->setInt("UserCash", 250);

    EXPECT_EQ(seenOnDisk, (std::vector<int>{100, 250}));
}

TEST(SavedHook, NeverRunsForAStoreInMemory) {
    auto store = PreferencesStore::inMemory();
    int calls = 0;
    store->setSavedHook([&] { ++calls; });
    store->setInt("UserCash", 100);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store->getInt("UserCash"), 100);
}

}  // namespace
}  // namespace stripes

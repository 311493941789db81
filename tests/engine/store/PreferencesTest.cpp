// The game's access point reaches the store that the running world provides.
#include "engine/store/Preferences.h"

#include <gtest/gtest.h>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"

namespace stripes {
namespace {

// Checks that the static Preferences calls read and write the store provided by the innermost
// living World, and what they do when there is none. The tests write through one side and read
// through the other, so a value held in two places would show. Worlds take effect by scope, so
// where each is declared matters.
TEST(Preferences, ForwardsToTheStoreOfTheCurrentWorld) {
    World world;
    auto store = PreferencesStore::inMemory();
    store->setInt("totalLevels", 3);
    world.provide<PreferencesStore>(*store);

    EXPECT_EQ(Preferences::getInt("totalLevels", 1), 3);
    EXPECT_EQ(Preferences::getInt("SetHome"), 0);
    EXPECT_EQ(Preferences::getInt("CurrentLevel", 1), 1);
    Preferences::setInt("UserCash", 500);
    EXPECT_EQ(store->getInt("UserCash"), 500);
}

TEST(Preferences, EachWorldReachesItsOwnStore) {
    auto first = PreferencesStore::inMemory();
    auto second = PreferencesStore::inMemory();
    World outer;
    outer.provide<PreferencesStore>(*first);
    {
        World inner;
        inner.provide<PreferencesStore>(*second);
        Preferences::setInt("Sound", 1);
    }
    // The inner world is gone, so this reads the first store, which never received Sound.
    EXPECT_EQ(Preferences::getInt("Sound"), 0);
    EXPECT_EQ(second->getInt("Sound"), 1);
}

TEST(Preferences, WithoutAStoreValuesLastTheRunWithOneWarning) {
    // Storeless values outlive a World, so leftovers from an earlier test must go first.
    ClassWideValues::resetAll();
    LogCapture log;
    Preferences::setInt("BoneGet", 4);
    EXPECT_EQ(Preferences::getInt("BoneGet"), 4);
    {
        World world;  // provides nothing
        // A world without a store behaves like no world: the value is still there and no second
        // warning is logged.
        EXPECT_EQ(Preferences::getInt("BoneGet"), 4);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);

    ClassWideValues::resetAll();  // as a new process
    EXPECT_EQ(Preferences::getInt("BoneGet"), 0);
}

}  // namespace
}  // namespace stripes

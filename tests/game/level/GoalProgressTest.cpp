// The HUD's count towards the level's goal: kills or meat against the goal, capped at it, and
// no counter where the level has no goal or lies beyond the goals listed.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/level/GameConstant.h"
#include "game/level/GoalProgress.h"
#include "game/progress/PrefKeys.h"

namespace stripes::test {
namespace {

TEST(GoalProgress, CountsTowardsTheGoalOfTheLevelPlayed) {
    struct Case {
        int level;  // 0: never written, a first run
        int kills;
        const char* shown;             // null: no counter
        size_t names = 4, counts = 4;  // how much of the lists the scene gives
    };
    // Level 3 gathers meat (no tiger here: none carried); level 2 has no goal; a level beyond
    // either list has no counter.
    const Case cases[] = {{0, 0, "Deer 0 / 2"},  {1, 1, "Deer 1 / 2"},  {1, 5, "Deer 2 / 2"},
                          {2, 1, nullptr},       {3, 2, "Meat 0 / 3"},  {4, 1, "Buffalo 1 / 3"},
                          {4, 1, nullptr, 4, 3}, {4, 1, nullptr, 3, 4}, {5, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", kills " + std::to_string(c.kills) +
                     ", lists " + std::to_string(c.names) + " and " + std::to_string(c.counts));
        World world;
        auto store = PreferencesStore::inMemory();
        world.provide<PreferencesStore>(*store);
        if (c.level)
            store->setInt(PrefKeys::CurrentLevel, c.level);
        GameConstant::animaldeadcounter = c.kills;
        Object& label = world.create("Count");
        Text& text = label.add<Text>();
        Object& panel = world.create("GoalCounter");
        auto& goal = panel.add<GoalProgress>();
        goal.label = text.refAs(&text);
        goal.goalNames = {"Deer", "", "Meat", "Buffalo"};
        goal.goalNames.resize(c.names);
        goal.goalCounts = {2, 0, 3, 3};
        goal.goalCounts.resize(c.counts);
        goal.meatLevels = {3};
        world.awaken(label);
        world.awaken(panel);
        world.frame(0.02f);
        EXPECT_EQ(text.enabled(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(text.text, c.shown);
        }
    }
    GameConstant::animaldeadcounter = 0;
}

}  // namespace
}  // namespace stripes::test

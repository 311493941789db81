/*
 * Turns the stored level number into a goal counter on the HUD. The level is read once at start,
 * which settles whether the panel and label show at all. While there is a goal, onFrame takes the
 * current count, builds the line of text and passes it to the label when it differs from what is
 * there.
 */
#include "game/level/GoalProgress.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/level/GameConstant.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"

namespace stripes {

void GoalProgress::onStart() {
    level_ = Preferences::getInt(PrefKeys::CurrentLevel, 1);
    const size_t index = size_t(level_ - 1);
    // Level N uses element N - 1, so level 1 reads index 0. onFrame indexes both lists without
    // further tests and relies on this check having passed.
    hasGoal_ = level_ >= 1 && index < goalNames.size() && index < goalCounts.size() &&
               !goalNames[index].empty();
    if (Image* panel = object().get<Image>())
        panel->setEnabled(hasGoal_);
    if (Text* text = label.get())
        text->setEnabled(hasGoal_);
}

int GoalProgress::count() const {
    if (std::find(meatLevels.begin(), meatLevels.end(), level_) != meatLevels.end()) {
        const auto* tiger = sceneLookup<ThirdPersonUserControl>(world());
        return tiger ? tiger->meatCarried() : 0;
    }
    return GameConstant::animaldeadcounter;
}

void GoalProgress::onFrame() {
    if (!hasGoal_)
        return;
    const size_t index = size_t(level_ - 1);
    const int goal = goalCounts[index];
    // The count is capped at the goal, so a third kill towards a goal of 2 still reads "2 / 2".
    shown_ = goalNames[index] + " " + std::to_string(std::min(count(), goal)) + " / " +
             std::to_string(goal);
    if (Text* text = label.get(); text && text->text != shown_)
        text->setText(shown_);
}

void GoalProgress::describe(TypeBuilder<GoalProgress>& type) {
    type.field("label", &GoalProgress::label)
        .field("goalNames", &GoalProgress::goalNames)
        .field("goalCounts", &GoalProgress::goalCounts)
        .field("meatLevels", &GoalProgress::meatLevels);
}

}  // namespace stripes

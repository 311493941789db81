/*
 * Picks the line once, in the start step, from the saved CurrentLevel with level 1 as the default;
 * a missing Text or line leaves the UI unchanged and logs a warning.
 */
#include "game/player/ObjectiveText.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Text.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {

void ObjectiveText::onStart() {
    const int level = Progress::levelForIndexing(Preferences::getInt(PrefKeys::CurrentLevel, 1));
    Text* text = object().get<Text>();
    // Level 3 reads element 2; a level of 0 would wrap to a huge index and fail the size test.
    const size_t index = size_t(level) - 1;
    if (!text || index >= objectiveText.size()) {
        Log::warn("ObjectiveText on " + object().path() + ": " +
                  (text ? "no objective line for level " + std::to_string(level)
                        : std::string("no Text to write into")));
        return;
    }
    text->setText(objectiveText[index]);
}

void ObjectiveText::describe(TypeBuilder<ObjectiveText>& type) {
    type.field("objectiveText", &ObjectiveText::objectiveText);
}

}  // namespace stripes

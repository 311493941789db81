/*
 * Runs the level's countdown and acts when it reaches zero. onStart picks the limit for the level,
 * onFrame subtracts the frame time and rewrites the text, and showgameover either fails the level
 * or ends the bone hunt. The time left and the time-over flag are class-wide, so onStart sets both
 * afresh.
 */
#include "game/level/TimeTrialScript.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/level/GameManager.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {

ClassWide<float> TimeTrialScript::currenttime{0.f};
ClassWide<bool> TimeTrialScript::isTimeOver{false};

// The fraction is dropped, so 125.7 gives 125, then 2 minutes and 5 seconds: "2 : 05". A clock
// that has just slipped below zero, say to -0.01, still reads "0 : 00".
std::string TimeTrialScript::ToMinuteSeconds(float time) {
    const int n = int(time);
    const int minutes = n / 60;
    const int seconds = n - 60 * minutes;
    return std::to_string(minutes) + (seconds <= 9 ? " : 0" : " : ") + std::to_string(seconds);
}

float TimeTrialScript::limitForLevel() const {
    // Level 0 wraps round to a huge index, fails the size test and ends in the warning like a
    // level past the list.
    const size_t index = size_t(currentLevel) - 1;
    if (index < leveltime.size())
        return leveltime[index];
    Log::warn("TimeTrialScript: no time limit for level " + std::to_string(currentLevel) +
              "; the clock starts at 0");
    return 0.f;
}

void TimeTrialScript::onStart() {
    iscurrenttime = true;
    isTimeOver = false;
    currentLevel = Progress::levelForIndexing(Preferences::getInt(PrefKeys::CurrentLevel, 1));
    Text* text = object().get<Text>();
    mytext = text ? text->refAs(text) : Ref<Text>();
    currenttime = limitForLevel();
}

void TimeTrialScript::onFrame() {
    if (currenttime >= 0.f && iscurrenttime) {
        currenttime = currenttime - world().clock().deltaTime();
        if (mytext)
            mytext->setText(ToMinuteSeconds(currenttime));
    }
    // showgameover clears iscurrenttime, so the countdown stops and this fires once per start.
    if (currenttime <= 0.f && iscurrenttime)
        showgameover();
}

void TimeTrialScript::showgameover() {
    iscurrenttime = false;
    if (currentLevel == 3) {
        // Raised before BonesCountStatus, so the flag already holds while that call runs.
        isTimeOver = true;
        if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
            player->BonesCountStatus();
        return;
    }
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->DeActiveteUI(false);
    if (auto* manager = sceneLookup<GameManager>(world()))
        manager->levelfailbeforeAds();
}

void TimeTrialScript::GetRemainingTime() {
    const float limit = limitForLevel();
    // The limit cancels out: with a limit of 120 and 45.8 left, 120 - 74.2 is 45.8, stored as 45.
    remainingTime = int(limit - (limit - float(currenttime)));
    Preferences::setInt(PrefKeys::RemainingTime, remainingTime);
    Log::info("Remaining Time " + std::to_string(remainingTime));
}

void TimeTrialScript::describe(TypeBuilder<TimeTrialScript>& type) {
    type.field("leveltime", &TimeTrialScript::leveltime)
        .field("iscurrenttime", &TimeTrialScript::iscurrenttime)
        .op("showgameover", &TimeTrialScript::showgameover)
        .op("GetRemainingTime", &TimeTrialScript::GetRemainingTime);
}

}  // namespace stripes

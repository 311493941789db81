/*
 * Opens as many level buttons as the stored progress allows and starts the move to the next screen
 * when one is chosen. On start it gathers the lock marker of each button in child order and
 * switches off those of the unlocked levels. A click then trusts the pressed button's own lock
 * marker, not the stored count, to decide whether the level may be played. The chosen level
 * travels to later screens through CurrentLevel in Preferences.
 */
#include "game/frontend/LevelSelectionScript.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/store/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/SceneLookup.h"
#include "game/ads/ISMediationManager.h"
#include "game/ads/NativeAdsScript.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/SceneWiring.h"
#include "game/frontend/ScreenLoad.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

constexpr const char* kOwner = "LevelSelectionScript";
// Position of the lock marker among a level button's children; both the setup and the click
// handler rely on it.
constexpr int kLockChild = 1;

// "totalLevels" as the game writes it, 1..10; an edited store may hold anything.
int storedUnlockedLevels() {
    // A missing entry reads as 1, so a new player has the first level. The clamp turns 0 into 1
    // and 25 into 10; the stored value itself is not corrected.
    const int stored = Preferences::getInt(PrefKeys::totalLevels, 1);
    const int levels = std::clamp(stored, Progress::kFirstLevel, Progress::kLastLevel);
    if (levels != stored) {
        Log::warn("totalLevels " + std::to_string(stored) + " is outside 1..10; unlocking " +
                  std::to_string(levels));
    }
    return levels;
}

}  // namespace

void LevelSelectionScript::onStart() {
    SceneWiring::expect(bool(loading), kOwner, "loading");
    SetLevelsUnlocked();
    world().clock().setTimeScale(1.f);
}

void LevelSelectionScript::SetLevelsUnlocked() {
    const int unlocked = storedUnlockedLevels();
    Log::info("Unlocked Levels " + std::to_string(unlocked));
    // Zero-based, unlike the stored level: 3 unlocked levels give 2.
    selectedLevel = unlocked - 1;
    // Until a button is clicked, the highest unlocked level is the current one.
    Preferences::setInt(PrefKeys::CurrentLevel, unlocked);

    // This method can be called again through its registered op, so the old references are dropped
    // first.
    locks.clear();
    Object* buttons = world().findActive("Levels");
    if (!buttons)
        Log::warn(std::string(kOwner) + ": no active \"Levels\" object; no level buttons");
    for (size_t i = 0; buttons && i < buttons->childCount(); ++i) {
        Object* button = buttons->child(i);
        Object* lock = button->child(kLockChild);
        if (!lock)
            Log::warn(std::string(kOwner) + ": level button " + button->path() +
                      " has no lock marker (child 1)");
        // A button without a marker still adds an empty reference, so that locks[i] keeps
        // belonging to button i.
        locks.push_back(lock ? lock->ref() : Ref<Object>());
    }

    // Only the buttons the scene has: an edited "totalLevels" must not reach past them.
    if (size_t(unlocked) > locks.size()) {
        Log::warn(std::string(kOwner) + ": " + std::to_string(unlocked) +
                  " levels unlocked but only " + std::to_string(locks.size()) + " level buttons");
    }
    // With 7 levels unlocked and 5 buttons only 5 locks are touched. Locks are switched off but
    // never on, so the scene must supply them active.
    const size_t shown = std::min(size_t(unlocked), locks.size());
    for (size_t i = 0; i < shown; ++i)
        SceneWiring::setActive(locks[i], false);
}

void LevelSelectionScript::LevelButtonClicked(int level) {
    ClickSound::play(world());
    // The event system tells which button was pressed; `level` arrives separately, so each button
    // must pass its own index.
    const EventSystem* events = world().service<EventSystem>();
    Object* pressed = events ? events->selected() : nullptr;
    Object* lock = pressed ? pressed->child(kLockChild) : nullptr;
    // Without a marker the lock state is unknown, so the level stays closed.
    if (!lock) {
        Log::warn(std::string(kOwner) + ": the pressed level button has no lock marker");
        return;
    }
    if (lock->activeSelf())
        return;  // a locked level: the click is all it gets

    Preferences::setInt(PrefKeys::CurrentLevel, level + 1);
    if (loading)
        loading->setEnabled(true);
    if (auto* ads = sceneLookup<ISMediationManager>(world()))
        ads->ShowInterstitial();
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->isNativeWanttoShow = true;
    // LevelLoad opens the screen four seconds later; its +1 must match the one prepared below.
    invoke<&LevelSelectionScript::LevelLoad>(4.f);
    ScreenLoad::prepareRelative(world(), +1);
}

// Removes the native ad panel before the screen changes.
void LevelSelectionScript::LevelLoad() {
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->HideNativeAd();
    ScreenLoad::relative(world(), +1);
}

void LevelSelectionScript::BackButtonClicked() {
    Log::info("BACK");
    ClickSound::play(world());
    ScreenLoad::byName(world(), "MainMenu");
}

void LevelSelectionScript::SelectButtonClicked() {
    ClickSound::play(world());
}

void LevelSelectionScript::Back() {
    Log::info("sasd");
}

void LevelSelectionScript::describe(TypeBuilder<LevelSelectionScript>& type) {
    type.field("levelLoadDialog", &LevelSelectionScript::levelLoadDialog)
        .field("levelbackground", &LevelSelectionScript::levelbackground)
        .field("loading", &LevelSelectionScript::loading)
        .op("SetLevelsUnlocked", &LevelSelectionScript::SetLevelsUnlocked)
        .op("LevelButtonClicked", &LevelSelectionScript::LevelButtonClicked)
        .op("LevelLoad", &LevelSelectionScript::LevelLoad)
        .op("BackButtonClicked", &LevelSelectionScript::BackButtonClicked)
        .op("SelectButtonClicked", &LevelSelectionScript::SelectButtonClicked)
        .op("Back", &LevelSelectionScript::Back);
}

}  // namespace stripes

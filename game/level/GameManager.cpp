/*
 * Runs a level from start to finish: it activates the selected tiger, reports progress to
 * analytics and handles pausing, both endings and the ways out. An ending runs on timers, with
 * picture and sound at once, ads after 2 seconds and the dialog after 3.5, and a flag lets only
 * the first win or loss through. The current level, the unlocked levels and the cash live in
 * Preferences, so a reloaded scene carries on from them. Ads and player controls are looked up at
 * each use and skipped when absent.
 */
#include "game/level/GameManager.h"

#include <string>

#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/ads/ISMediationManager.h"
#include "game/ads/NativeAdsScript.h"
#include "game/level/GameConstant.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

// Both the cash paid in GameComplete and the figure shown by CashUpdate come from this constant,
// which keeps them equal.
constexpr int kLevelReward = 500;

// The level number is sent as text; without an analytics service the event is dropped.
void progression(World& world, ProgressionStatus status, int level) {
    if (Analytics* analytics = Analytics::of(world)) {
        analytics->progressionEvent(status, std::to_string(level));
    }
}

void setImageEnabled(const Ref<Image>& image, bool on) {
    if (image)
        image->setEnabled(on);
}

void setActive(const Ref<Object>& object, bool on) {
    if (object)
        object->setActive(on);
}

}  // namespace

void GameManager::onCreate() {
    currentLevel = Preferences::getInt(PrefKeys::CurrentLevel, 1);
    currentTiger = Progress::tigerForIndexing(Preferences::getInt(PrefKeys::SelectedBus, 0));
    // Switching them all off first leaves at most one active, whatever the scene was saved with.
    for (auto& tiger : tigers)
        setActive(tiger, false);
    // Tiger numbers count from 1, so tiger 1 is tigers[0]. In a list of four, number 4 is the last
    // one, and 5 would leave them all inactive.
    if (size_t(currentTiger) <= tigers.size())
        setActive(tigers[size_t(currentTiger) - 1], true);
    Log::info("Current tiger " + std::to_string(currentTiger));
}

void GameManager::onStart() {
    progression(world(), ProgressionStatus::Start, currentLevel);
    GameConstant::animaldeadcounter = 0;
    invoke<&GameManager::RemoveBanner>(1.f);
}

// Hides the native ad panel; the banner of the ad manager is not touched.
void GameManager::RemoveBanner() {
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->HideNativeAd();
}

// Returns true when the caller must stop. The first ending sets the flag and gets false; a loss
// arriving a second after a win is logged and dropped, so its timers never start.
bool GameManager::endingStarted(const char* entry) {
    if (levelEnding_) {
        Log::info(std::string(entry) + " ignored: this level has already ended");
        return true;
    }
    levelEnding_ = true;
    return false;
}

// The two endings differ only in picture, sound and final step. That step is a template argument
// because invoke takes its target method at compile time.
template <auto Dialog>
void GameManager::beginEnding(const Ref<Image>& image, const AudioClipRef& sound) {
    setImageEnabled(image, true);
    if (adSource)
        adSource->playOneShot(sound);
    // Both delays count from this moment, so the ads are requested 1.5 seconds before the dialog
    // step runs.
    invoke<&GameManager::AdsCalling>(2.f);
    invoke<Dialog>(3.5f);
}

void GameManager::levelcompletebeforeAds() {
    if (endingStarted("levelcompletebeforeAds"))
        return;
    beginEnding<&GameManager::GameComplete>(levelComplete, levelCompleteSound);
}

void GameManager::levelfailbeforeAds() {
    if (endingStarted("levelfailbeforeAds"))
        return;
    beginEnding<&GameManager::GameFailed>(levelfailed, levelfailedSound);
}

void GameManager::AdsCalling() {
    if (auto* ads = sceneLookup<ISMediationManager>(world())) {
        ads->ShowBanner();
        ads->ShowInterstitial();
    }
}

// The banner is requested directly, while the native panel only gets a flag saying that an ad is
// wanted.
void GameManager::showBannerAndWantNativeAd() {
    if (auto* ads = sceneLookup<ISMediationManager>(world()))
        ads->ShowBanner();
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->isNativeWanttoShow = true;
}

void GameManager::GameComplete() {
    setImageEnabled(levelComplete, false);
    showBannerAndWantNativeAd();
    // Reported before currentLevel is read again, so the event carries the level this manager
    // started with.
    progression(world(), ProgressionStatus::Complete, currentLevel);
    currentLevel = Preferences::getInt(PrefKeys::CurrentLevel, 1);
    const int level = currentLevel;
    const int unlocked = Preferences::getInt(PrefKeys::totalLevels, 1);
    // Cash is paid for each completion, replays of earlier levels included, unlike the unlock
    // further down.
    Preferences::setInt(
        PrefKeys::UserCash,
        Progress::addCashSaturating(Preferences::getInt(PrefKeys::UserCash, 0), kLevelReward));
    progression(world(), ProgressionStatus::Start, level);
    setActive(gamecompleteDialog, true);
    // Only finishing the newest level unlocks another: level 3 with 3 unlocked stores 4, while
    // replaying level 2 leaves 3. At kLastLevel there is nothing further to unlock.
    if (level == unlocked && unlocked + 1 <= Progress::kLastLevel) {
        Preferences::setInt(PrefKeys::totalLevels, unlocked + 1);
        Log::info(std::to_string(Preferences::getInt(PrefKeys::totalLevels, 1)));
    }
    Log::info("Level Complete");
    // Runs after the dialog is activated, because CashUpdate searches active objects only and
    // would miss a label inside a hidden dialog.
    CashUpdate();
}

void GameManager::CashUpdate() {
    Object* holder = world().findActive("RewardText");
    Text* text = holder ? holder->get<Text>() : nullptr;
    if (!text) {
        Log::warn("CashUpdate: no active \"RewardText\" with a text");
        return;
    }
    // The label found by name replaces whatever the scene had wired into rewardText.
    rewardText = text->refAs(text);
    rewardText->setText(std::to_string(kLevelReward));
}

// Writes nothing to Preferences, so a loss leaves the level, the unlocks and the cash as they
// were.
void GameManager::GameFailed() {
    showBannerAndWantNativeAd();
    progression(world(), ProgressionStatus::Fail, currentLevel);
    setImageEnabled(levelfailed, false);
    setActive(gamefailDialog, true);
}

void GameManager::OnPauseButtonClick() {
    world().clock().setTimeScale(0.f);
    // Set before AdsCalling, so the ad manager already holds the pause mark when the banner and
    // interstitial are requested.
    if (auto* ads = sceneLookup<ISMediationManager>(world()))
        ads->isPause = true;
    AdsCalling();
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->isNativeWanttoShow = true;
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->DeActiveteUI(false);
    setActive(pauseDialog, true);
}

void GameManager::OnResumeButtonClick() {
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->HideNativeAd();
    // The argument is the wanted state of the controls: false on pause, true on resume.
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->DeActiveteUI(true);
    world().clock().setTimeScale(1.f);
    setActive(pauseDialog, false);
}

void GameManager::OnRestartButtonClick() {
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->HideNativeAd();
    // A restart from the pause dialog arrives with the time scale at 0; without this the reloaded
    // level could start frozen.
    world().clock().setTimeScale(1.f);
    SceneManager& scenes = SceneManager::of(world());
    // CurrentLevel is untouched, so the reloaded scene reads the same level again.
    scenes.loadScene(scenes.activeScene().name);
}

void GameManager::OnMainMenuButtonClick() {
    const Application* app = Application::of(world());
    // Only a phone hides the native panel here; resume, restart and next do so on any platform.
    if (app && app->isPhone()) {
        if (auto* panel = sceneLookup<NativeAdsScript>(world()))
            panel->HideNativeAd();
    }
    world().clock().setTimeScale(1.f);
    SceneManager::of(world()).loadScene(0);
}

void GameManager::OnNextButtonClick() {
    if (auto* panel = sceneLookup<NativeAdsScript>(world()))
        panel->HideNativeAd();
    world().clock().setTimeScale(1.f);
    // One scene serves successive levels: the next number is stored first, then the same scene is
    // reloaded and onCreate reads it. After level 4, for example, 5 is stored. A number past
    // kLastLevel loads scene 0 instead.
    Preferences::setInt(PrefKeys::CurrentLevel, currentLevel + 1);
    SceneManager& scenes = SceneManager::of(world());
    if (Preferences::getInt(PrefKeys::CurrentLevel, 0) > Progress::kLastLevel) {
        scenes.loadScene(0);
    } else {
        scenes.loadScene(scenes.activeScene().name);
    }
}

// This and the three methods below pass a button press on to the player's controls, looked up at
// each press; with no player in the scene the press does nothing.
void GameManager::OkButtonSetup() {
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->OkButtonObjective();
}

void GameManager::ActiveControlsDirect() {
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->ActiveControls();
}

void GameManager::OnJump() {
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->Jump();
}

void GameManager::OnJumpAttack() {
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->JumpAttack();
}

// currentLevel, currentTiger and levelEnding_ are left out because they are set at run time, not
// by scene data.
void GameManager::describe(TypeBuilder<GameManager>& type) {
    type.field("pauseDialog", &GameManager::pauseDialog)
        .field("gamefailDialog", &GameManager::gamefailDialog)
        .field("gamecompleteDialog", &GameManager::gamecompleteDialog)
        .field("levelfailed", &GameManager::levelfailed)
        .field("levelComplete", &GameManager::levelComplete)
        .field("levelfailedSound", &GameManager::levelfailedSound)
        .field("levelCompleteSound", &GameManager::levelCompleteSound)
        .field("adSource", &GameManager::adSource)
        .field("rewardText", &GameManager::rewardText)
        .field("tigers", &GameManager::tigers)
        .op("RemoveBanner", &GameManager::RemoveBanner)
        .op("levelcompletebeforeAds", &GameManager::levelcompletebeforeAds)
        .op("levelfailbeforeAds", &GameManager::levelfailbeforeAds)
        .op("AdsCalling", &GameManager::AdsCalling)
        .op("GameComplete", &GameManager::GameComplete)
        .op("CashUpdate", &GameManager::CashUpdate)
        .op("GameFailed", &GameManager::GameFailed)
        .op("OnPauseButtonClick", &GameManager::OnPauseButtonClick)
        .op("OnResumeButtonClick", &GameManager::OnResumeButtonClick)
        .op("OnRestartButtonClick", &GameManager::OnRestartButtonClick)
        .op("OnMainMenuButtonClick", &GameManager::OnMainMenuButtonClick)
        .op("OnNextButtonClick", &GameManager::OnNextButtonClick)
        .op("OkButtonSetup", &GameManager::OkButtonSetup)
        .op("ActiveControlsDirect", &GameManager::ActiveControlsDirect)
        .op("OnJump", &GameManager::OnJump)
        .op("OnJumpAttack", &GameManager::OnJumpAttack);
}

}  // namespace stripes

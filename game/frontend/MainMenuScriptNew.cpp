/*
 * Handles the main menu's buttons and its two dialogs through handlers that describe registers by
 * name. At start it reports unwired references, sets game time to normal speed and shows the
 * button group without a dialog. From then on the group and a dialog trade places: opening one
 * hides the buttons, and closing it brings them back. What must outlast the scene goes into
 * Preferences: the chosen mode, the rated mark and the two mute values, which the sound code reads
 * back after a toggle.
 */
#include "game/frontend/MainMenuScriptNew.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/Analytics.h"
#include "engine/store/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "game/SceneLookup.h"
#include "game/ads/ISMediationManager.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/Links.h"
#include "game/frontend/SceneWiring.h"
#include "game/frontend/ScreenLoad.h"
#include "game/frontend/SoundSettings.h"
#include "game/progress/PrefKeys.h"

namespace stripes {
namespace {

constexpr const char* kOwner = "MainMenuScriptNew";
// These numbers are stored under SelectedMode, so changing one changes what an already saved
// choice means.
constexpr int kFreeMode = 1;
constexpr int kTimeTrialMode = 2;
constexpr int kArcadeMode = 3;

void showInterstitial(World& world) {
    if (auto* ads = sceneLookup<ISMediationManager>(world))
        ads->ShowInterstitial();
}

}  // namespace

void MainMenuScriptNew::onStart() {
    SceneWiring::expect(bool(MainMenuButtons), kOwner, "MainMenuButtons");
    SceneWiring::expect(bool(RateUsDialog), kOwner, "RateUsDialog");
    SceneWiring::expect(bool(ExitDialog), kOwner, "ExitDialog");
    // The bar counts as wired only if its object also carries an animation player, because
    // SettingButtonClicked plays its clips through that.
    SceneWiring::expect(settingbar && settingbar->get<AnimationPlayer>(), kOwner,
                        "settingbar (with an animation player)");

    world().clock().setTimeScale(1.f);
    if (Analytics* analytics = Analytics::of(world()))
        analytics->initialise();
    SceneWiring::setActive(RateUsDialog, false);
    SceneWiring::setActive(ExitDialog, false);
    SceneWiring::setActive(MainMenuButtons, true);
}

void MainMenuScriptNew::onFrame() {
    // Polled each frame; without an input service the back key has no effect.
    const Input* input = world().service<Input>();
    if (input && input->backPressed())
        ShowExitDialog();
}

// --- leaving the menu ---

void MainMenuScriptNew::PlayButtonClicked() {
    ClickSound::play(world());
    ScreenLoad::byName(world(), "LevelSelection");
}

// The mode is stored before the load is requested, so it is already in Preferences when level
// selection starts.
void MainMenuScriptNew::chooseMode(int mode) {
    Preferences::setInt(PrefKeys::SelectedMode, mode);
    ScreenLoad::byName(world(), "LevelSelection");
    ClickSound::play(world());
}

void MainMenuScriptNew::FreeModeClicked() {
    chooseMode(kFreeMode);
}

void MainMenuScriptNew::TimeTrialModeClicked() {
    chooseMode(kTimeTrialMode);
}

void MainMenuScriptNew::ArcadeModeClicked() {
    chooseMode(kArcadeMode);
}

// --- exit dialog ---

void MainMenuScriptNew::ShowExitDialog() {
    ClickSound::play(world());
    showInterstitial(world());
    // closeDialog reverses these two steps when the player answers no.
    SceneWiring::setActive(MainMenuButtons, false);
    SceneWiring::setActive(ExitDialog, true);
}

void MainMenuScriptNew::QuitButtonClicked() {
    ClickSound::play(world());
    ShowExitDialog();
}

void MainMenuScriptNew::YesButtonClicked() {
    ClickSound::play(world());
    // Without the service the dialog stays open and only a warning is logged.
    if (Application* app = Application::of(world()))
        app->quit();
    else
        Log::warn("No application service; cannot quit");
}

// Shared by the exit dialog's No and by both answers of the rate dialog.
void MainMenuScriptNew::closeDialog(const Ref<Object>& dialog) {
    SceneWiring::setActive(dialog, false);
    SceneWiring::setActive(MainMenuButtons, true);
}

void MainMenuScriptNew::NoButtonClicked() {
    ClickSound::play(world());
    closeDialog(ExitDialog);
}

// --- rating ---

void MainMenuScriptNew::ShowRateDialog() {
    SceneWiring::setActive(RateUsDialog, true);
    SceneWiring::setActive(MainMenuButtons, false);
}

void MainMenuScriptNew::LikeButtonClicked() {
    // The press itself sets the mark, before the store page opens, whether or not a rating
    // follows.
    Preferences::setInt(PrefKeys::AlreadyRated, 1);
    ClickSound::play(world());
    closeDialog(RateUsDialog);
    const Application* app = Application::of(world());
    Links::open(world(), "market://details?id=" + (app ? app->identifier() : std::string()));
}

void MainMenuScriptNew::LaterButtonClicked() {
    ClickSound::play(world());
    closeDialog(RateUsDialog);
}

// --- settings ---

void MainMenuScriptNew::SettingButtonClicked() {
    ClickSound::play(world());
    AnimationPlayer* bar = settingbar ? settingbar->get<AnimationPlayer>() : nullptr;
    // settingBar is the open/closed flag, while settingbar, differing only in case, is the object.
    // The flag starts false, so the first press opens the bar. It flips even when no animation
    // player is found.
    if (settingBar) {
        if (bar)
            bar->play("SettingAnimClosed");
        settingBar = false;
    } else {
        if (bar)
            bar->play("SettingsAnim");
        settingBar = true;
    }
}

// An unset key reads as 0, so the first press stores 1 and shows the icon, and the second stores 0
// and hides it. Any other stored number, such as 5, also goes to 0.
int MainMenuScriptNew::toggleWithIcon(std::string_view key) {
    const int value = Preferences::getInt(key, 0) != 0 ? 0 : 1;
    Preferences::setInt(key, value);
    // The toggle is not passed in but taken from the event system's selection, which lets one
    // method serve both buttons. The icon must stay the button's first child. If it is not found,
    // the new value has already been stored and is still returned.
    const EventSystem* events = world().service<EventSystem>();
    Object* pressed = events ? events->selected() : nullptr;
    Object* icon = pressed ? pressed->child(0) : nullptr;
    if (icon)
        icon->setActive(value == 1);
    else
        Log::warn(std::string(kOwner) + ": the pressed " + std::string(key) +
                  " toggle has no icon (child 0)");
    return value;
}

void MainMenuScriptNew::SoundButtonClick() {
    // The values mean "muted", so a returned 0 is logged as on. The flip has to come first,
    // because applySoundSettings reads the stored value.
    Log::info(toggleWithIcon(PrefKeys::Sound) == 0 ? "Sound On" : "Sound Off");
    applySoundSettings(world());
}

void MainMenuScriptNew::MusicButtonClick() {
    toggleWithIcon(PrefKeys::Music);
    applySoundSettings(world());
}

void MainMenuScriptNew::MoreAppsButtonClicked() {
    ClickSound::play(world());
    Links::openSetting(world(), "MoreAppsUrl");
}

void MainMenuScriptNew::PlayButtonClickSound() {
    // Being static, this has no menu object to ask for a world, so it checks that a current one
    // exists before using it.
    if (!World::hasCurrent())
        return;
    if (Preferences::getInt(PrefKeys::Sound, 0) == 0)
        ClickSound::play(World::current());
}

// Scene data refers to these strings, so a renamed method or field should keep its old string
// here.
void MainMenuScriptNew::describe(TypeBuilder<MainMenuScriptNew>& type) {
    type.field("MainMenuButtons", &MainMenuScriptNew::MainMenuButtons)
        .field("RateUsDialog", &MainMenuScriptNew::RateUsDialog)
        .field("ExitDialog", &MainMenuScriptNew::ExitDialog)
        .field("settingbar", &MainMenuScriptNew::settingbar)
        .op("PlayButtonClicked", &MainMenuScriptNew::PlayButtonClicked)
        .op("FreeModeClicked", &MainMenuScriptNew::FreeModeClicked)
        .op("TimeTrialModeClicked", &MainMenuScriptNew::TimeTrialModeClicked)
        .op("ArcadeModeClicked", &MainMenuScriptNew::ArcadeModeClicked)
        .op("ShowExitDialog", &MainMenuScriptNew::ShowExitDialog)
        .op("QuitButtonClicked", &MainMenuScriptNew::QuitButtonClicked)
        .op("YesButtonClicked", &MainMenuScriptNew::YesButtonClicked)
        .op("NoButtonClicked", &MainMenuScriptNew::NoButtonClicked)
        .op("ShowRateDialog", &MainMenuScriptNew::ShowRateDialog)
        .op("LikeButtonClicked", &MainMenuScriptNew::LikeButtonClicked)
        .op("LaterButtonClicked", &MainMenuScriptNew::LaterButtonClicked)
        .op("SettingButtonClicked", &MainMenuScriptNew::SettingButtonClicked)
        .op("SoundButtonClick", &MainMenuScriptNew::SoundButtonClick)
        .op("MusicButtonClick", &MainMenuScriptNew::MusicButtonClick)
        .op("MoreAppsButtonClicked", &MainMenuScriptNew::MoreAppsButtonClicked);
}

}  // namespace stripes

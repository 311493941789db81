/*
 * Plays a range of levels through the game's own screens, pressing buttons and steering by way of
 * driver_. run takes each level in turn: toLevel walks the menus or uses the Next button,
 * playLevel pursues that level's goal, and the button on the ending dialog tells whether it was
 * won. The steps are coroutines that wait over frames, and a required object that is missing
 * raises DriveFailure.
 */
#include "app/drive/Autoplay.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Preferences.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"

namespace stripes {
namespace {

constexpr float kSceneTimeout = 20.f;

}  // namespace

std::string Autoplay::activeScene() {
    SceneManager* scenes = driver_.world().service<SceneManager>();
    return scenes ? scenes->activeScene().name : std::string();
}

// Next or Restart on screen means the level is over, won or lost; run tells the two apart by Next.
bool Autoplay::endingShown() {
    return driver_.buttonFor("OnNextButtonClick") || driver_.buttonFor("OnRestartButtonClick");
}

// name is held by reference over the wait, so callers await this in the same expression that
// creates the string.
DriveTask Autoplay::toScene(const std::string& name, float timeout) {
    co_await driver_.until(
        [&] { return activeScene() == name; }, timeout,
        "the scene \"" + name + "\" did not open; still in \"" + activeScene() + "\"");
    co_await nextFrame();  // its behaviours start
}

DriveTask Autoplay::pressWhenShown(const std::string& operation, float timeout,
                                   std::optional<int> argument) {
    co_await driver_.until([&] { return driver_.buttonFor(operation, argument) != nullptr; },
                           timeout, "no button for " + operation + " came on screen");
    driver_.press(operation, argument);
    co_await nextFrame();
}

DriveTask Autoplay::run() {
    for (int level = first_; level <= last_; ++level) {
        co_await toLevel(level);
        // Taken after toLevel, so the time reported leaves out the menus.
        const double start = driver_.world().clock().time();
        std::string failure;
        // Only playLevel is guarded: its failure becomes this level's line, while one from toLevel
        // is not caught here.
        try {
            co_await playLevel(level);
        } catch (const DriveFailure& f) {
            failure = f.what();
        }
        const double seconds = driver_.world().clock().time() - start;
        // An empty failure without Next means the losing dialog came. The first level not
        // completed ends the run, so later ones are not tried.
        if (failure.empty() && driver_.buttonFor("OnNextButtonClick")) {
            ++completed_;
            std::fprintf(out_, "level %d: completed in %.1f s of game time\n", level, seconds);
        } else {
            std::fprintf(out_, "level %d: not completed after %.1f s: %s\n", level, seconds,
                         failure.empty() ? "the level failed" : failure.c_str());
            std::fflush(out_);
            co_return;
        }
        std::fflush(out_);
    }
}

// With CurrentLevel at 3 and the Next button up, asking for level 4 presses Next and skips the
// selection screens. Otherwise the path goes back to MainMenu, unless already there, and through
// all the menus.
DriveTask Autoplay::toLevel(int level) {
    // From a completed level, Next goes straight on to the following one.
    if (activeScene() != "MainMenu" && driver_.buttonFor("OnNextButtonClick") &&
        Preferences::getInt(PrefKeys::CurrentLevel, 1) + 1 == level) {
        driver_.press("OnNextButtonClick");
        co_await nextFrame();
        co_await toScene("Gameplay", kSceneTimeout);
        co_return;
    }
    if (activeScene() != "MainMenu") {
        co_await pressWhenShown("OnMainMenuButtonClick", kSceneTimeout);
        co_await toScene("MainMenu", kSceneTimeout);
    }
    co_await throughMainMenu();
    co_await throughLevelSelection(level);
    co_await throughTigerSelection();
}

DriveTask Autoplay::throughMainMenu() {
    // The privacy notice comes up a second after the menu opens, on the first run only.
    co_await driver_.wait(1.2f);
    // Looked for once rather than awaited, so a run without the notice goes straight on.
    if (driver_.buttonFor("AcceptButtonClick")) {
        driver_.press("AcceptButtonClick");
        co_await nextFrame();
    }
    co_await pressWhenShown("PlayButtonClicked", kSceneTimeout);
    co_await toScene("LevelSelection", kSceneTimeout);
}

DriveTask Autoplay::throughLevelSelection(int level) {
    // Button arguments count from 0, so level 1 is found with 0.
    Object* button = driver_.buttonFor("LevelButtonClicked", level - 1);
    if (!button)
        throw DriveFailure("level " + std::to_string(level) + " has no button");
    // An active second child is taken as the lock; failing here gives a clearer reason than a
    // timeout in toScene.
    if (Object* lock = button->child(1); lock && lock->activeInHierarchy()) {
        throw DriveFailure("level " + std::to_string(level) + " is still locked");
    }
    driver_.press("LevelButtonClicked", level - 1);
    co_await toScene("BusSelection", kSceneTimeout);
}

DriveTask Autoplay::throughTigerSelection() {
    // On a phone, watch one rewarded video for its cash, once per run.
    if (driver_.phoneControls() && !watchedVideo_) {
        co_await driver_.wait(0.5f);
        if (driver_.buttonFor("ShowRewardedAd")) {
            // Read before the press, so that any increase counts as the payment, whatever the
            // amount.
            const int cash = Preferences::getInt(PrefKeys::UserCash, 0);
            driver_.press("ShowRewardedAd");
            co_await driver_.until(
                [&] { return Preferences::getInt(PrefKeys::UserCash, 0) > cash; }, 60.f,
                "the rewarded video paid nothing");
            // Set only after the payment; a visit without the ad button leaves it false, and the
            // next visit tries again.
            watchedVideo_ = true;
        }
    }
    co_await pressWhenShown("SelectButtonClicked", kSceneTimeout);
    co_await toScene("Gameplay", kSceneTimeout);
}

// Stops at the ending dialog even if tagged objects remain, and returns at once if there are none.
DriveTask Autoplay::huntAll(const std::string& tag) {
    while (!endingShown() && driver_.nearest(tag))
        co_await driver_.hunt(tag);
}

DriveTask Autoplay::collectAll(const std::string& tag, std::function<bool()> enough) {
    while (!enough() && driver_.nearest(tag)) {
        ThirdPersonUserControl* tiger = driver_.tiger();
        // Without an active tiger nothing can be gathered; leaving without a failure lets the
        // caller's next step decide the outcome.
        if (!tiger || !tiger->object().activeInHierarchy())
            break;
        co_await driver_.gather(tag);
    }
}

DriveTask Autoplay::playLevel(int level) {
    co_await pressWhenShown("OkButtonSetup", kSceneTimeout);
    if (level == 3)
        co_await pressWhenShown("ActiveControlsDirect", kSceneTimeout);

    const float endingTimeout = 30.f;
    switch (level) {
        case 1:
        case 6:
        case 9:
            co_await huntAll("Enemy");
            break;
        case 5:
        case 8:
            co_await huntAll("Human");
            break;
        case 2: {
            Object* partner = driver_.nearest("Partner");
            if (!partner)
                throw DriveFailure("no partner on level 2");
            co_await driver_.reach(*partner);
            break;
        }
        case 3: {
            // Gather bones until the clock runs out; the stats panel then asks to confirm.
            co_await collectAll("Bone",
                                [&] { return driver_.buttonFor("ActiveHouseEndingScenerio"); });
            // The bones can run out before the clock does, so this wait is far longer than the
            // others.
            co_await pressWhenShown("ActiveHouseEndingScenerio", 400.f);
            break;
        }
        default: {  // 4, 7 and 10: meat carried home
            co_await huntAll("Enemy");
            co_await driver_.wait(3.5f);  // the meat drops where each animal fell
            // Never enough, so gathering goes on until no meat is found or the tiger is gone.
            co_await collectAll("Meat", [] { return false; });
            Object* home = driver_.nearest("House");
            if (!home)
                throw DriveFailure("the home goal did not show after the meat");
            co_await driver_.reach(*home);
            break;
        }
    }
    driver_.standStill();
    co_await driver_.until([&] { return endingShown(); }, endingTimeout,
                           "no completion or failure dialog came");
}

}  // namespace stripes

// The main menu's settings as a player meets them: the gear slides the bar open over it and
// closed again, and the sound and music toggles silence what they say.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/SoundManager.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

constexpr const char* kBar = "Canvas/MainMenuButtons/SettingBar";

ScreenRect rectOf(GameRun& game, const std::string& path) {
    return game.at(path).get<UiRect>()->screenRect();
}

TEST(SettingsBar, SlidesOpenAboveTheGearAndClosedAgain) {
    GameRun game;
    game.loadThroughMenu("MainMenu");
    game.run(1.2f);  // the menu's own slide settles
    const ScreenRect gear = rectOf(game, "Canvas/MainMenuButtons/SettingsButton");
    const ScreenRect closed = rectOf(game, kBar);
    EXPECT_LT(closed.size().y, 1.f) << "the bar starts folded away";
    EXPECT_EQ(game.driver().buttonFor("SoundButtonClick"), nullptr)
        << "a folded bar's toggles cannot be touched";

    game.press("SettingButtonClicked");
    game.run(0.5f);
    const ScreenRect open = rectOf(game, kBar);
    EXPECT_GT(open.size().y, gear.size().y * 2.f) << "open, it holds both toggles";
    EXPECT_GE(open.min.y, gear.max.y - 1.f) << "it stands on the gear, not over it";
    EXPECT_NEAR(open.centre().x, gear.centre().x, 1.f);
    EXPECT_GT(open.centre().y, closed.centre().y);
    EXPECT_NE(game.driver().buttonFor("SoundButtonClick"), nullptr);

    game.press("SettingButtonClicked");
    game.run(0.5f);
    const ScreenRect shut = rectOf(game, kBar);
    EXPECT_LT(shut.size().y, 1.f) << "closed again";
    EXPECT_EQ(game.driver().buttonFor("MusicButtonClick"), nullptr);
}

// What is heard of the voices of a clip now: 0 when none sounds or all are silenced.
float heard(GameRun& game, const std::string& clip) {
    Mixer& mixer = game.world().service<AudioSystem>()->mixer();
    float loudest = 0.f;
    for (const Voice& v : mixer.voices()) {
        if (v.clip && v.clip->name == clip)
            loudest = std::max(loudest, mixer.heardVolume(v));
    }
    return loudest;
}

TEST(SoundToggles, SilenceTheEffectsAndTheMusicTheySayAreOff) {
    GameRun game;
    game.loadThroughMenu("MainMenu");
    game.press("SettingButtonClicked");
    EXPECT_GT(heard(game, "buttonclick"), 0.f) << "a first run, toggles never set, clicks";
    game.run(0.5f);
    ASSERT_GT(heard(game, "menumusic"), 0.f) << "the menu music plays at first";

    game.press("SoundButtonClick");  // "Sound" 1: effects off
    EXPECT_EQ(Preferences::getInt("Sound"), 1);
    game.press("SettingButtonClicked");  // its click is an effect
    EXPECT_EQ(heard(game, "buttonclick"), 0.f);
    EXPECT_GT(heard(game, "menumusic"), 0.f) << "the music is not the sound toggle's";
    game.press("SettingButtonClicked");

    game.press("MusicButtonClick");  // "Music" 1: music off
    EXPECT_EQ(Preferences::getInt("Music"), 1);
    EXPECT_EQ(heard(game, "menumusic"), 0.f);

    // Both hold in the level too, whose music starts after the toggles were pressed.
    Preferences::setInt("SelectedBus", 1);
    game.load("Gameplay");
    game.run(0.5f);
    ASSERT_TRUE(SoundManager::Instance()->GP->isPlaying());
    EXPECT_EQ(heard(game, "gameplaymusic"), 0.f);

    game.load("MainMenu");
    game.run(0.2f);
    game.press("SettingButtonClicked");
    game.run(0.5f);
    game.press("SoundButtonClick");
    game.press("MusicButtonClick");
    EXPECT_EQ(Preferences::getInt("Sound"), 0);
    EXPECT_EQ(Preferences::getInt("Music"), 0);
    EXPECT_GT(heard(game, "menumusic"), 0.f) << "back on";
    game.press("SettingButtonClicked");
    EXPECT_GT(heard(game, "buttonclick"), 0.f);
}

}  // namespace
}  // namespace stripes::test

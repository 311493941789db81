// The background music: the menu track across the three menu screens, the gameplay track in
// play, no restart between screens of one kind, and one manager for the whole run.
#include "game/frontend/SoundManager.h"
#include "game/progress/PrefKeys.h"
#include "tests/game/frontend/FrontendWorld.h"

namespace stripes::test {
namespace {

// Follows the two tracks of the sound manager while scenes are opened in turn. Both are reached
// through SoundManager::Instance(), so the tests open a scene before using menuTrack() or
// playTrack(). The start counts add up over a whole test: a track that plays on keeps its count,
// and a restart raises it by one.
class Music : public FrontendWorld {
  protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        start();
    }
    AudioSource& menuTrack() { return *SoundManager::Instance()->MM; }
    AudioSource& playTrack() { return *SoundManager::Instance()->GP; }
    int managers() {
        int n = 0;
        for (auto& r : world.roots()) {
            // Roots already marked as destroyed are passed over, so a discarded duplicate does not
            // count as a second manager.
            if (!r->destroyed() && r->get<SoundManager>())
                ++n;
        }
        return n;
    }
};

TEST_F(Music, MenuTrackRunsOnAcrossMenusAndGameplayTrackAcrossReloads) {
    setPref(PrefKeys::Music, 1);  // the menu's music toggle is not consulted
    // The counts are running totals. Reloading gameplay leaves its count at 1; coming back to the
    // main menu raises the menu track to 2, because gameplay had stopped it.
    const struct {
        int scene;
        bool menu;
        int menuStarts;
        int playStarts;
    } steps[] = {
        {kMainMenu, true, 1, 0},       {kLevelSelection, true, 1, 0}, {kBusSelection, true, 1, 0},
        {kGameplay, false, 1, 1},      {kGameplay, false, 1, 1},      {kMainMenu, true, 2, 1},
        {kLevelSelection, true, 2, 1},
    };
    for (const auto& s : steps) {
        open(s.scene);
        SCOPED_TRACE(screen());
        AudioSource& on = s.menu ? menuTrack() : playTrack();
        AudioSource& off = s.menu ? playTrack() : menuTrack();
        EXPECT_TRUE(on.isPlaying());
        EXPECT_FALSE(off.isPlaying());
        EXPECT_TRUE(on.loop() && on.playOnAwake());
        // The silent track loses its loop and play-on-awake flags as well, not just its playback.
        EXPECT_FALSE(off.loop() || off.playOnAwake());
        EXPECT_EQ(starts("MenuMusic"), s.menuStarts);
        EXPECT_EQ(starts("GameplayMusic"), s.playStarts);
    }
}

TEST_F(Music, ReloadingTheMenuKeepsOneManagerAndOneTrack) {
    LogCapture log;
    open(kMainMenu);
    open(kMainMenu);
    frames(1);
    EXPECT_EQ(managers(), 1);
    // The line appears once over two openings, so a second manager never got as far as logging it.
    EXPECT_EQ(log.count("Sound manager on Enable "), 1);
    EXPECT_EQ(starts("MenuMusic"), 1);
    EXPECT_EQ(starts("GameplayMusic"), 0);
    EXPECT_TRUE(menuTrack().isPlaying());
}

TEST_F(Music, ASceneNamedLikeTheMenuInAnotherCaseIsPlay) {
    open(kMainMenu);
    open(kLowerCaseMenu);
    EXPECT_TRUE(playTrack().isPlaying());
    EXPECT_FALSE(menuTrack().isPlaying());
}

TEST_F(Music, TheMenuTrackIsTheSourceOnTheManagersOwnObject) {
    open(kMainMenu);
    EXPECT_EQ(SoundManager::Instance()->MM.get(), at("Music").get<AudioSource>());
    EXPECT_EQ(SoundManager::Instance()->GP.get(), at("Music/Gameplay").get<AudioSource>());
}

}  // namespace
}  // namespace stripes::test

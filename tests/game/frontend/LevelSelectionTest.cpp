// Level selection: which levels are unlocked, the current level stored at opening, choosing an
// unlocked level (ads, then tiger selection four seconds later), a locked one, and back.
#include "game/frontend/LevelSelectionScript.h"
#include "game/progress/PrefKeys.h"
#include "tests/game/frontend/FrontendWorld.h"

namespace stripes::test {
namespace {

// Drives the level screen end to end: a test stores progress, opens the scene, presses buttons by
// path and reads back preferences, lock markers, log lines and the screen name. Stored progress
// and replacement scene data have to be in place before open(), since unlocking and the current
// level are settled by the opening. Waiting is done with frames() and seconds(), which move the
// world's time forward. A LogCapture is created at the point from which lines should count, so its
// place before or after open() is part of the test.
class LevelSelection : public FrontendWorld {
  protected:
    void SetUp() override {
        FrontendWorld::SetUp();
        start();
    }
    // Level numbers whose lock marker is hidden.
    std::vector<int> unlockedLevels() {
        // Index i stands for level i + 1, so hidden markers at indices 0 and 2 give {1, 3}: a gap
        // shows up in the result, which a plain count would miss. The marker is found by position,
        // so each button needs a child 1.
        std::vector<int> out;
        Object& levels = at("Levels");
        for (size_t i = 0; i < levels.childCount(); ++i) {
            if (!levels.child(i)->child(1)->activeSelf())
                out.push_back(int(i) + 1);
        }
        return out;
    }
    std::string level(int n) { return "Levels/Level" + std::to_string(n); }
    NativeAdsScript& panel() { return *world.findObjectOfType<NativeAdsScript>(); }
    bool loadingShown() { return at("Canvas/LoadingImage").get<Image>()->enabled(); }
};

// Ascending like the result of unlockedLevels(), so the two compare directly: upTo(3) is {1, 2,
// 3}, and n below 1 gives an empty list.
std::vector<int> upTo(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(i);
    return out;
}

TEST_F(LevelSelection, FirstRunUnlocksLevelOneOnlyAndMakesItCurrent) {
    LogCapture log;
    world.clock().setTimeScale(0.f);  // whatever stopped time before, the screen runs
    open(kLevelSelection);
    EXPECT_EQ(world.clock().timeScale(), 1.f);
    EXPECT_EQ(unlockedLevels(), std::vector<int>{1});
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 1);
    EXPECT_TRUE(log.contains("Unlocked Levels 1"));
}

TEST_F(LevelSelection, OpeningUnlocksUpToTheStoredLevelAndMakesItCurrent) {
    // Values outside 1 to 10 are pulled to the nearer end with a warning; 3 and the upper limit 10
    // pass silently.
    const struct {
        int stored;
        int unlocked;
        bool warned;
    } cases[] = {
        {3, 3, false},  {10, 10, false},
        {12, 10, true},  // an edited store: only the buttons there are
        {0, 1, true},    // below 1: level 1 is always open
        {-4, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("totalLevels " + std::to_string(c.stored));
        setPref(PrefKeys::totalLevels, c.stored);
        // 7 is not an expected result of any case, so a current level that the opening failed to
        // store would be noticed.
        setPref(PrefKeys::CurrentLevel, 7);
        LogCapture log;
        open(kLevelSelection);
        EXPECT_EQ(unlockedLevels(), upTo(c.unlocked));
        EXPECT_EQ(pref(PrefKeys::CurrentLevel), c.unlocked);
        EXPECT_EQ(log.containsPart("totalLevels"), c.warned);
    }
}

TEST_F(LevelSelection, FewerButtonsThanUnlockedLevelsUnlocksTheButtonsThereAre) {
    writeScene("LevelSelection", levelSelectionScene(3));
    setPref(PrefKeys::totalLevels, 5);
    LogCapture log;
    open(kLevelSelection);
    EXPECT_EQ(unlockedLevels(), upTo(3));
    // The stored 5 stays current though only three buttons exist: a short scene limits what is
    // unlocked on screen, not the preference.
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 5);
    EXPECT_TRUE(log.containsPart("only 3 level buttons"));
}

TEST_F(LevelSelection, ChoosingAnUnlockedLevelShowsAdsAndOpensTigerSelectionAfterFourSeconds) {
    setPref(PrefKeys::totalLevels, 3);
    open(kLevelSelection);
    LogCapture log;
    press(level(3));
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 3);
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(overlay().activeSelf()) << "an interstitial is asked for";
    EXPECT_TRUE(panel().isNativeWanttoShow);
    EXPECT_EQ(clicks(), 1);

    // 3.9 and then 0.2 seconds bracket the four-second delay: nothing has happened just before it,
    // and at 4.1 the new screen is open.
    seconds(3.9f);
    EXPECT_EQ(screen(), "LevelSelection");
    EXPECT_EQ(log.count("Request AD"), 0);
    seconds(0.2f);
    EXPECT_EQ(screen(), "BusSelection");
    EXPECT_EQ(log.count("Request AD"), 2) << "the old panel hidden, the new one opened";
}

TEST_F(LevelSelection, ChoosingALowerLevelMakesThatOneCurrent) {
    setPref(PrefKeys::totalLevels, 6);
    open(kLevelSelection);
    press(level(2));
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 2);
}

TEST_F(LevelSelection, ALockedLevelOnlyClicks) {
    setPref(PrefKeys::totalLevels, 3);
    open(kLevelSelection);
    press(level(5));
    EXPECT_EQ(clicks(), 1);
    // The opening made 3 current, so this shows that pressing level 5 did not store anything over
    // it.
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 3);
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(overlay().activeSelf());
    EXPECT_FALSE(panel().isNativeWanttoShow);
    // Longer than the four-second delay, so a change of screen wrongly started by the press would
    // have happened by now.
    seconds(5.f);
    EXPECT_EQ(screen(), "LevelSelection");
}

TEST_F(LevelSelection, BackReturnsToTheMainMenuWithTheHighestLevelCurrent) {
    setPref(PrefKeys::totalLevels, 4);
    open(kLevelSelection);
    LogCapture log;
    press("Canvas/Back");
    frames(1);
    EXPECT_EQ(screen(), "MainMenu");
    EXPECT_TRUE(log.contains("BACK"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 4);
}

TEST_F(LevelSelection, SelectOnlyClicksAndBackLogsItsLine) {
    open(kLevelSelection);
    LogCapture log;
    press("Canvas/Select");
    EXPECT_EQ(clicks(), 1);
    // Calls the method itself and not the Canvas/Back button: it logs one line and, unlike the
    // button, stays on this screen. The exact list also shows that Select logged nothing.
    world.findObjectOfType<LevelSelectionScript>()->Back();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"sasd"});
    seconds(5.f);
    EXPECT_EQ(screen(), "LevelSelection");
}

TEST_F(LevelSelection, AButtonWithoutItsLockWarnsAndTheOthersStillWork) {
    std::string scene = levelSelectionScene(3);
    const std::string withLock = R"("children": [ { "name": "Label" }, { "name": "Lock" } ])";
    // find() gives the first match, so just Level1 loses its marker. The text must match the
    // generated scene character for character; otherwise find() returns npos and replace() throws.
    scene.replace(scene.find(withLock), withLock.size(), R"("children": [ { "name": "Label" } ])");
    writeScene("LevelSelection", scene);
    setPref(PrefKeys::totalLevels, 2);
    LogCapture log;
    open(kLevelSelection);
    EXPECT_EQ(log.count(std::string("LevelSelectionScript: level button ") +
                        at("Levels/Level1").path() + " has no lock marker (child 1)"),
              1);
    // Level2 is unlocked and Level3 still locked, so the work went on past the faulty button.
    EXPECT_FALSE(at("Levels/Level2/Lock").activeSelf());
    EXPECT_TRUE(at("Levels/Level3/Lock").activeSelf());
}

TEST_F(LevelSelection, WithoutALevelsObjectItWarnsAndStillStoresTheLevel) {
    writeScene("LevelSelection", R"({ "objects": [
        { "name": "Screen", "components": [ { "type": "LevelSelectionScript" } ] } ] })");
    setPref(PrefKeys::totalLevels, 2);
    LogCapture log;
    open(kLevelSelection);
    EXPECT_TRUE(log.containsPart("no active \"Levels\""));
    EXPECT_TRUE(log.containsPart("loading is not wired"));
    EXPECT_EQ(pref(PrefKeys::CurrentLevel), 2);
}

}  // namespace
}  // namespace stripes::test

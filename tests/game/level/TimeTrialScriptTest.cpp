/*
 * Checks the level countdown: its text format, its ticking and pausing, what happens at zero, and
 * which level's limit it starts from. ClockWorld writes the current level first, builds the level,
 * then wakes an object holding a text and the clock, because the clock needs its limits before the
 * first frame. Tests advance game time and read the text, the clock's own flag and the remaining
 * time. That time belongs to the class, not to an instance, so two worlds in one test share it and
 * must be used one after the other.
 */
#include "game/level/TimeTrialScript.h"

#include <optional>

#include "LevelFixture.h"

namespace stripes::test {
namespace {

TEST(LevelClockText, MinutesAndSeconds) {
    struct Case {
        float time;
        const char* text;
    };
    for (Case c : {Case{125.7f, "2 : 05"}, Case{59.99f, "0 : 59"}, Case{600.f, "10 : 00"},
                   Case{0.4f, "0 : 00"}, Case{70.f, "1 : 10"}, Case{-0.3f, "0 : 00"},
                   Case{6000.f, "100 : 00"}}) {
        EXPECT_EQ(TimeTrialScript::ToMinuteSeconds(c.time), c.text) << c.time;
    }
}

// The clock on the HUD's time display, with the level's limits.
struct ClockWorld : LevelWorld {
    TimeTrialScript* clock = nullptr;
    Text* text = nullptr;
    explicit ClockWorld(int level, float limit) {
        setPref(PrefKeys::CurrentLevel, level);
        std::vector<float> limits(10, 100.f);
        // Levels count from 1 and the list from 0, so level 2 sets entry 1. The level must lie in
        // 1 to 10. The other entries stay at 100, so reading the wrong one shows up in the text.
        limits[size_t(level) - 1] = limit;
        buildLevel();
        Object& clockObject = world_.create("Clock", time_);
        text = &clockObject.add<Text>();
        clock = &clockObject.add<TimeTrialScript>();
        clock->leveltime = limits;
        world_.awaken(clockObject);
    }
};

TEST(LevelClock, CountsDownInGameTime) {
    ClockWorld w(2, 90.f);
    // One frame leaves 89.98 seconds, which is cut to 1 : 29.
    w.world_.frame(0.02f);
    EXPECT_EQ(w.text->text, "1 : 29");
    ClockWorld w65(2, 65.f);
    // 65 - 0.98 leaves 64.02, still 1 : 04; the next 0.04 crosses the whole second to 63.98.
    w65.run(0.98f);
    EXPECT_EQ(w65.text->text, "1 : 04");
    w65.run(0.04f);
    EXPECT_EQ(w65.text->text, "1 : 03");
}

TEST(LevelClock, PausingFreezesIt) {
    ClockWorld w(2, 90.f);
    w.run(1.f);
    const std::string before = w.text->text;
    const float left = TimeTrialScript::currenttime;
    w.manager_->OnPauseButtonClick();
    w.run(10.f);
    EXPECT_EQ(w.text->text, before);
    // The text changes once a second, so the exact value is compared as well to catch even one
    // frame of ticking.
    EXPECT_EQ(float(TimeTrialScript::currenttime), left);
}

TEST(LevelClock, RunningOutFailsTheLevelOnce) {
    ClockWorld w(5, 1.f);
    w.player_->DeActiveteUI(true);
    LogCapture log;
    w.run(1.1f);
    EXPECT_EQ(w.text->text, "0 : 00");
    EXPECT_FALSE(w.clock->iscurrenttime);
    EXPECT_FALSE(w.controls_->activeSelf());
    EXPECT_TRUE(w.manager_->levelfailed->enabled()) << "the failure sequence began";
    w.time_->setActive(true);  // even counting on, the clock does not run out twice
    w.run(4.f);
    EXPECT_TRUE(w.failDialog_->activeSelf());
    EXPECT_FALSE(log.containsPart("ignored"));
    // On this level the time-over flag stays false; level 3 below is the opposite case, with the
    // flag set and no failure sequence.
    EXPECT_FALSE(bool(TimeTrialScript::isTimeOver));
}

TEST(LevelClock, OnLevelThreeItEndsTheBoneHunt) {
    ClockWorld w(3, 1.f);
    w.run(1.1f);
    EXPECT_TRUE(bool(TimeTrialScript::isTimeOver));
    EXPECT_FALSE(w.manager_->levelfailed->enabled()) << "no failure from the clock";
    w.run(4.f);
    EXPECT_FALSE(w.failDialog_->activeSelf());
}

TEST(LevelClock, StartValuesAtOrBelowZero) {
    ClockWorld zero(2, 0.f);
    // A marker text shows whether the clock wrote at all: a start at zero writes 0 : 00, a start
    // below zero writes nothing. Both switch the clock off.
    zero.text->text = "untouched";
    zero.world_.frame(0.02f);
    EXPECT_EQ(zero.text->text, "0 : 00");
    EXPECT_FALSE(zero.clock->iscurrenttime);
    ClockWorld negative(2, -5.f);
    negative.text->text = "untouched";
    negative.world_.frame(0.02f);
    EXPECT_EQ(negative.text->text, "untouched");
    EXPECT_FALSE(negative.clock->iscurrenttime);
}

TEST(LevelClock, RemainingTimeIsStoredInWholeSeconds) {
    ClockWorld w(2, 40.f);
    w.world_.frame(0.02f);
    // Set after the first frame, since that frame loads the level's limit. The fraction is
    // dropped, so 37.8 is stored as 37.
    TimeTrialScript::currenttime = 37.8f;
    LogCapture log;
    w.clock->GetRemainingTime();
    EXPECT_EQ(w.pref(PrefKeys::RemainingTime), 37);
    EXPECT_TRUE(log.contains("Remaining Time 37"));
}

// The level the clock reads: one never written is level 1; one out of range is clamped with a
// warning and left as stored.
TEST(LevelClock, AMissingLevelIsOneAndAnOutOfRangeOneIsClampedWithAWarning) {
    const struct {
        std::optional<int> stored;
        float limit;
        const char* warning;
    } cases[] = {{std::nullopt, 40.f, nullptr}, {14, 30.f, "CurrentLevel 14"}};
    for (const auto& c : cases) {
        LevelWorld w;
        if (c.stored)
            w.setPref(PrefKeys::CurrentLevel, *c.stored);
        w.buildLevel();
        Object& clockObject = w.world_.create("Clock", w.time_);
        clockObject.add<Text>();
        auto& clock = clockObject.add<TimeTrialScript>();
        clock.leveltime = std::vector<float>(10, 50.f);
        clock.leveltime[0] = 40.f;
        // The first, last and middle entries differ, so the remaining time tells which was read:
        // level 14 is clamped to 10 and gets entry 9, which is 30.
        clock.leveltime[9] = 30.f;
        w.world_.awaken(clockObject);
        // Capturing starts after the object wakes, so the warning must come during the first
        // frame.
        LogCapture log;
        w.world_.frame(0.02f);
        EXPECT_NEAR(float(TimeTrialScript::currenttime), c.limit - 0.02f, 1e-4) << c.limit;
        if (c.warning) {
            EXPECT_TRUE(log.containsPart(c.warning));
            EXPECT_EQ(w.pref(PrefKeys::CurrentLevel), *c.stored)
                << "the stored value is left alone";
        }
    }
}

}  // namespace
}  // namespace stripes::test

// A level's start: the tiger at its start point, the objective line, the saved home, the
// objective's OK, and the HUD switch.
#include "PlayerWorld.h"
#include "game/player/ObjectiveText.h"

namespace stripes::test {
namespace {

using Probe = ThirdPersonUserControlProbe;

// A missing level plays as 1 without a warning, while a stored one outside 1 to 10 is pulled to
// the nearer end with one: 0 and -4 become 1, 11 and 250 become 10.
TEST(LevelStart, PlaysTheStoredLevelClampedIntoOneToTen) {
    struct Case {
        std::optional<int> stored;
        int played;
        bool warned;
    };
    for (Case c :
         {Case{std::nullopt, 1, false}, Case{1, 1, false}, Case{7, 7, false}, Case{10, 10, false},
          Case{0, 1, true}, Case{11, 10, true}, Case{-4, 1, true}, Case{250, 10, true}}) {
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        Scene setup;
        setup.level = c.stored;
        PlayerWorld w(setup);
        // The objective line is set up before the start, so it reads the level for itself instead
        // of getting it from the controller.
        Object& line = w.world.create("Objective");
        auto& objective = line.add<ObjectiveText>();
        line.add<Text>();
        for (int i = 1; i <= 10; ++i)
            objective.objectiveText.push_back("objective " + std::to_string(i));
        w.world.awaken(line);
        w.start();

        EXPECT_EQ(Probe::level(*w.control), c.played) << label;
        // Levels count from 1 and the list from 0, so level 7 starts at entry 6.
        EXPECT_EQ(w.tiger->transform().position(),
                  w.startPoints[size_t(c.played) - 1]->transform().position())
            << label;
        EXPECT_EQ(line.get<Text>()->text, "objective " + std::to_string(c.played)) << label;
        EXPECT_TRUE(w.log.contains("Current Level " + std::to_string(c.played))) << label;
        int clampWarnings = 0;
        for (auto& l : w.log.lines())
            clampWarnings += l.level == LogLevel::Warning && l.text.find("CurrentLevel") == 0;
        // Two warnings for one bad value, because the controller and the objective line each read
        // and clamp it separately.
        EXPECT_EQ(clampWarnings, c.warned ? 2 : 0) << label << ": the controller and the line";
        // The default of -99 is not among the stored cases, so it shows that an absent key is
        // still absent and that a clamped level was not written back.
        EXPECT_EQ(w.pref(PrefKeys::CurrentLevel, -99), c.stored.value_or(-99))
            << label << ": the stored value is left alone";
    }
}

// Homes are numbered from 1, so a saved 2 means entry 1 of the list. The start only switches that
// one on and does not switch the others off.
TEST(LevelStart, ResetsThisRunsBonesAndShowsTheSavedHome) {
    PlayerWorld w;
    w.setPref(PrefKeys::BoneGet, 7);
    w.setPref(PrefKeys::SetHome, 2);
    // Built without running a frame, which leaves room to switch another home on before the start
    // step looks at the saved one.
    w.build();
    w.homes[2]->setActive(true);  // the scene's own state of another home
    w.world.frame(0.02f);
    EXPECT_EQ(w.pref(PrefKeys::BoneGet, -1), 0);
    EXPECT_FALSE(w.homes[0]->activeSelf());
    EXPECT_TRUE(w.homes[1]->activeSelf());
    EXPECT_TRUE(w.homes[2]->activeSelf()) << "the other homes keep their scene state";
}

// There are three homes, so a saved 9 matches none. The start must not index the list with it, and
// logs the value instead.
TEST(LevelStart, ADamagedSavedHomeShowsNoHome) {
    PlayerWorld w;
    w.setPref(PrefKeys::SetHome, 9);
    w.start();
    for (Object* home : w.homes)
        EXPECT_FALSE(home->activeSelf());
    EXPECT_TRUE(w.log.containsPart("SetHome 9"));
}

TEST(LevelStart, OkOnTheObjectiveStartsPlay) {
    Scene setup;
    setup.level = 5;
    PlayerWorld w(setup);
    w.start();
    // The stick is pushed before OK, so the zero direction checked below shows that starting play
    // releases it.
    w.joystick->setInput(Vec2(0.3f, 0.9f));
    w.control->OkButtonObjective();
    EXPECT_TRUE(w.controls->activeSelf());
    EXPECT_TRUE(w.time->activeSelf());
    EXPECT_TRUE(w.miniMap->activeSelf());
    EXPECT_EQ(w.joystick->direction(), Vec2(0.f));
    EXPECT_FALSE(w.body->isKinematic()) << "the tiger is let go";
    // Level 5 shows entry 4 of the objectives and no other.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(w.objectives[i]->activeSelf(), i == 4) << "objective " << i;
    EXPECT_FALSE(w.bonePanel->activeSelf()) << "no bone counter outside the bone hunt";
    EXPECT_FALSE(w.houseSelection->activeSelf());
}

// The bone hunt starts in two steps. OK only opens the house selection with the lifelong total,
// leaving the HUD hidden and the tiger held; the panel's button then does what OK does on other
// levels.
TEST(LevelStart, OnTheBoneHuntOkOpensTheHouseSelectionFirst) {
    Scene setup;
    setup.level = 3;
    PlayerWorld w(setup);
    w.setPref(PrefKeys::TotalBoneGet, 17);
    w.start();
    w.control->OkButtonObjective();
    EXPECT_TRUE(w.houseSelection->activeSelf());
    EXPECT_EQ(w.totalBones->text, "17");
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_FALSE(w.time->activeSelf());
    EXPECT_FALSE(w.miniMap->activeSelf());
    EXPECT_TRUE(w.body->isKinematic()) << "held until the panel's button";

    w.control->ActiveControls();  // the panel's button, through the level manager's relay
    EXPECT_TRUE(w.controls->activeSelf());
    EXPECT_FALSE(w.body->isKinematic());
    EXPECT_TRUE(w.objectives[2]->activeSelf());
    EXPECT_TRUE(w.bonePanel->activeSelf()) << "the bone counter";
}

// Despite the name, passing true to DeActiveteUI shows the HUD and passing false hides it.
TEST(Hud, OnlyShowingTheHudReleasesTheJoystick) {
    struct Case {
        bool status;
        Vec2 stickAfter;
    };
    for (Case c : {Case{false, Vec2(0.4f, -0.2f)}, Case{true, Vec2(0.f)}}) {
        PlayerWorld w;
        w.start();
        // Puts the HUD in the opposite state first, so the call under test makes a real change.
        // The stick is pushed only afterwards, because in the hiding case this first call shows
        // the HUD and would release it.
        w.control->DeActiveteUI(!c.status);
        w.joystick->setInput(Vec2(0.4f, -0.2f));
        w.control->DeActiveteUI(c.status);
        EXPECT_EQ(w.joystick->direction(), c.stickAfter) << c.status;
        EXPECT_EQ(w.controls->activeSelf(), c.status);
        EXPECT_EQ(w.time->activeSelf(), c.status);
        EXPECT_EQ(w.miniMap->activeSelf(), c.status);
        // Showing the HUD does not let the tiger go; in these tests that happens through OK or the
        // house panel's button.
        EXPECT_TRUE(w.body->isKinematic()) << "the body is never touched here";
    }
}

}  // namespace
}  // namespace stripes::test

// What the tiger touches: water, the partner, bones, meat and the home.
#include "PlayerWorld.h"
#include "game/level/TimeTrialScript.h"

namespace stripes::test {
namespace {

// Brings a constructed but unbuilt fixture into play: start() builds the scene, and
// ActiveControls() then leaves the opening dialog for play. Calling it on a started fixture would
// build everything twice. It returns the same fixture.
PlayerWorld& playing(PlayerWorld& w) {
    w.start();
    w.control->ActiveControls();
    return w;
}

TEST(Triggers, WaterSetsKeepsAndResetsSwimming) {
    PlayerWorld w;
    playing(w);
    Object& water = w.thing("Swimm");
    w.enter(water);
    EXPECT_TRUE(w.animator->isTriggerSet("Swimming"));
    // Clears the trigger by hand, so the next check can pass only if staying in the water sets it
    // again.
    w.animator->resetTrigger("Swimming");
    w.stay(water);
    EXPECT_TRUE(w.animator->isTriggerSet("Swimming")) << "set again on every step inside";
    w.leave(water);
    EXPECT_FALSE(w.animator->isTriggerSet("Swimming"));
}

TEST(Triggers, ThePartnerEndsLevelTwoFiveSecondsLater) {
    Scene setup;
    setup.level = 2;
    PlayerWorld w(setup);
    playing(w);
    // The body gets a speed and the joystick a push first, so the zeros expected below show a real
    // reset and not just the starting values.
    w.body->setVelocity(Vec3(3.f, 0.f, 1.f));
    w.joystick->setInput(Vec2(0.f, 1.f));
    Object& partner = w.thing("Partner");
    w.enter(partner);
    EXPECT_FALSE(partner.activeSelf());
    EXPECT_EQ(w.joystick->direction(), Vec2(0.f));
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_TRUE(w.time->activeSelf()) << "until GameEnd";
    EXPECT_TRUE(w.miniMap->activeSelf()) << "until GameEnd";
    EXPECT_TRUE(w.partnerScene->activeSelf());
    EXPECT_EQ(w.body->velocity(), Vec3(0.f));
    EXPECT_TRUE(w.body->isKinematic());
    // The two runs bracket the five-second wait: nothing yet after 4.9 s, finished by about 5.04
    // s.
    w.run(4.9f);
    EXPECT_FALSE(w.completionStarted());
    w.run(0.14f);
    EXPECT_TRUE(w.completionStarted());
    EXPECT_TRUE(w.log.contains("Game Ending called"));
    EXPECT_FALSE(w.time->activeSelf());
    EXPECT_FALSE(w.miniMap->activeSelf());
}

TEST(Triggers, ABoneIsCountedOnceWhileTheClockRuns) {
    Scene setup;
    setup.level = 3;
    PlayerWorld w(setup);
    playing(w);
    for (int n = 1; n <= 2; ++n) {
        // Each bone lies somewhere else, at x = 4 and then 8, so the effect has to move to the new
        // bone. It is expected 2 units above it, at y = 3 for a bone at y = 1.
        Object& bone = w.thing("Bone", Vec3(4.f * float(n), 1.f, 7.f));
        w.enter(bone);
        EXPECT_FALSE(bone.activeSelf());
        EXPECT_FALSE(bone.get<MinimapMarker>()->visible());
        EXPECT_EQ(w.source->oneShotCount(), n) << "the pickup sound";
        EXPECT_TRUE(w.particles->activeSelf());
        EXPECT_EQ(w.particles->transform().position(), Vec3(4.f * float(n), 3.f, 7.f));
        EXPECT_EQ(w.control->boneCounter, n);
        // The stored count, the controller's field and the HUD text must agree after every pickup.
        EXPECT_EQ(w.pref(PrefKeys::BoneGet), n);
        EXPECT_EQ(w.bonesCounter->text, std::to_string(n));
    }

    // Set by hand to stand for an expired clock, so the test need not play through a whole time
    // limit.
    TimeTrialScript::isTimeOver = true;
    Object& late = w.thing("Bone");
    w.enter(late);
    EXPECT_TRUE(late.activeSelf()) << "a bone after the clock ran out stays";
    EXPECT_TRUE(late.get<MinimapMarker>()->visible());
    EXPECT_EQ(w.source->oneShotCount(), 2);
    EXPECT_EQ(w.pref(PrefKeys::BoneGet), 2);
}

// The carried meat appears at the third piece on every level tried, but a home goal appears only
// on levels 4, 7 and 10. Level 1 shows that a level without a goal opens none.
TEST(Triggers, ThreePiecesOfMeatShowTheLevelsHomeGoal) {
    struct Case {
        int level;
        int goal;  // index into the fixture's goals; -1 for none
    };
    for (Case c : {Case{4, 0}, Case{7, 1}, Case{10, 2}, Case{1, -1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Scene setup;
        setup.level = c.level;
        PlayerWorld w(setup);
        playing(w);
        // A fourth piece goes past the threshold: meat and goal stay shown, and the message is
        // logged again. The expected counts for pieces 1 to 4 are 0, 0, 1 and 2.
        for (int piece = 1; piece <= 4; ++piece) {
            Object& meat = w.thing("Meat");
            w.enter(meat);
            EXPECT_FALSE(meat.activeSelf());
            EXPECT_EQ(w.meat->activeSelf(), piece >= 3) << "piece " << piece;
            // Checks all three goals after each piece, so opening a wrong one fails too. A goal of
            // -1 matches no index.
            for (int g = 0; g < 3; ++g)
                EXPECT_EQ(w.homeGoal[g]->activeSelf(), piece >= 3 && g == c.goal);
            EXPECT_EQ(w.log.count("All Animals are dead"), std::max(0, piece - 2));
        }
        EXPECT_EQ(w.source->oneShotCount(), 4);
    }
}

TEST(Triggers, TheHomeWithMeatEndsTheLevelWithTheTigerHidden) {
    Scene setup;
    setup.level = 4;
    PlayerWorld w(setup);
    playing(w);
    // The house is entered without collecting any meat first, so the ending depends on level and
    // tag alone.
    Object& house = w.thing("House");
    w.enter(house);
    EXPECT_FALSE(house.activeSelf());
    EXPECT_TRUE(w.homeWithMeat[0]->activeSelf());
    EXPECT_FALSE(w.homeWithMeat[1]->activeSelf());
    EXPECT_FALSE(w.tiger->activeSelf());
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_FALSE(w.time->activeSelf());
    EXPECT_FALSE(w.miniMap->activeSelf());
    // The wait runs while the tiger is inactive, so the delayed ending must not depend on its
    // object being active.
    w.run(4.9f);
    EXPECT_FALSE(w.completionStarted());
    w.run(0.14f);
    EXPECT_TRUE(w.completionStarted()) << "GameEnd runs on the hidden tiger";
    // Exactly one call, so the ending was not scheduled twice.
    EXPECT_EQ(w.log.count("Game Ending called"), 1);
}

TEST(Triggers, OtherTagsAreIgnored) {
    PlayerWorld w;
    playing(w);
    Object& rock = w.thing("Untagged");
    w.enter(rock);
    w.stay(rock);
    w.leave(rock);
    EXPECT_TRUE(rock.activeSelf());
    EXPECT_TRUE(w.tiger->activeSelf());
    EXPECT_EQ(w.source->oneShotCount(), 0);
    // Runs past the five-second delay, so an ending wrongly started by the untagged object would
    // have shown itself.
    w.run(5.2f);
    EXPECT_FALSE(w.completionStarted());
}

}  // namespace
}  // namespace stripes::test

// Trigger volumes: enter, stay every step, exit, and what deactivation and destruction do to
// them, also from inside the callbacks.
#include "tests/engine/physics/PhysicsFixture.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsTest {
  protected:
    // A 4 x 4 x 4 water volume at the origin and a kinematic unit box left of it, started.
    TriggerTest() {
        box("Water", Vec3(0.f), Vec3(4.f), true);
        tiger = &bodyBox("Tiger", Vec3(-5.25f, 0.f, 0.f), true);
        steps(1);
        take();
    }
    // Moves the tiger 0.5 along +x, then runs one step.
    std::vector<std::string> walk() {
        tiger->transform().translateWorld(Vec3(0.5f, 0.f, 0.f));
        steps(1);
        return take();
    }

    Object* tiger = nullptr;
};

TEST_F(TriggerTest, BodyCrossingAVolumeEntersStaysEachStepAndLeaves) {
    // Overlapping while -2.5 < x < 2.5: steps 6 to 15 of the walk.
    for (int step = 1; step <= 20; ++step) {
        const auto heard = walk();
        SCOPED_TRACE("step " + std::to_string(step));
        if (step < 6 || step > 16) {
            EXPECT_THAT(heard, IsEmpty());
        } else if (step == 6) {
            EXPECT_THAT(heard, ElementsAre("Water.enter(Tiger)", "Tiger.enter(Water)"));
        } else if (step <= 15) {
            EXPECT_THAT(heard, ElementsAre("Water.stay(Tiger)", "Tiger.stay(Water)"));
        } else {
            EXPECT_THAT(heard, ElementsAre("Water.exit(Tiger)", "Tiger.exit(Water)"));
        }
    }
}

TEST_F(TriggerTest, DynamicBodyFallsThroughAVolumeOntoTheGround) {
    box("Ground", Vec3(10.f, -3.f, 0.f), Vec3(4.f, 1.f, 4.f));
    box("Pool", Vec3(10.f, 0.f, 0.f), Vec3(4.f, 2.f, 4.f), true);
    Object& crate = bodyBox("Crate", Vec3(10.f, 3.f, 0.f), false);
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, -2.f, 0.05f);
    EXPECT_EQ(count("Crate.enter(Pool)"), 1);
    EXPECT_EQ(count("Crate.exit(Pool)"), 1);
    EXPECT_GT(count("Crate.stay(Pool)"), 3);
    EXPECT_EQ(count("Crate.hit(Ground)"), 1);
}

TEST_F(TriggerTest, ThingsThatStandStillNeverPair) {
    // A static box inside a static trigger, and a body inside its own trigger volume.
    box("Rock", Vec3(0.f), Vec3(1.f));
    Object& hitBox = make("HitBox", Vec3(0.f), tiger);
    boxOn(hitBox, Vec3(3.f), true);
    world.awaken(hitBox);
    steps(5);
    for (const auto& line : journal) {
        EXPECT_EQ(line.find("Rock"), std::string::npos) << line;
        EXPECT_NE(line, "HitBox.enter(Tiger)");
    }
    // The hit box still catches another body.
    Object& deer = bodyBox("Deer", Vec3(20.f, 0.f, 0.f), true);
    steps(1);
    deer.transform().setPosition(Vec3(-4.5f, 0.f, 0.f));
    steps(1);
    EXPECT_EQ(count("HitBox.enter(Deer)"), 1);
    EXPECT_EQ(count("Deer.enter(HitBox)"), 1);
}

TEST_F(TriggerTest, DeactivatingASideEndsThePairAndActivatingItStartsAnother) {
    tiger->transform().setPosition(Vec3(0.f));
    steps(2);
    take();
    tiger->setActive(false);
    EXPECT_EQ(physics.colliderCount(), 1u);
    steps(2);
    // Only the side still active hears of the end.
    EXPECT_THAT(take(), ElementsAre("Water.exit(Tiger)"));
    tiger->setActive(true);
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Water.enter(Tiger)", "Tiger.enter(Water)"));
}

TEST_F(TriggerTest, DestroyedSidesHearNothingMore) {
    tiger->transform().setPosition(Vec3(0.f));
    steps(2);
    take();
    world.destroy(*world.findActive("Water"));
    steps(3);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(physics.colliderCount(), 1u);
}

// What a callback does to the pair that called it; the journal that follows.
struct CallbackCase {
    std::string name;
    std::string hook;  // the callback of the tiger that acts
    std::function<void(World&, Object& self, Object& other)> act;
    std::vector<std::string> heard;  // over the step of the act and the two after it
};

class TriggerCallbackTest : public TriggerTest,
                            public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(TriggerCallbackTest, CallbacksMayDestroyOrDeactivateEitherSide) {
    const CallbackCase& c = GetParam();
    bool done = false;
    listener(*tiger).then = [&](Listener& self, const std::string& what, Object& other) {
        if (what != c.hook || done)
            return;
        done = true;
        c.act(world, self.object(), other);
    };
    tiger->transform().setPosition(Vec3(0.f));
    if (c.hook == "stay") {
        steps(1);
        take();
    }
    steps(3);
    EXPECT_THAT(take(), ::testing::ElementsAreArray(c.heard));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerCallbackTest,
    ::testing::Values(
        // The partner volume switches itself off when the tiger reaches it.
        CallbackCase{"DeactivateOtherOnEnter",
                     "enter",
                     [](World&, Object&, Object& other) { other.setActive(false); },
                     {"Water.enter(Tiger)", "Tiger.enter(Water)", "Tiger.exit(Water)"}},
        CallbackCase{"DestroyOtherOnEnter",
                     "enter",
                     [](World& w, Object&, Object& other) { w.destroy(other); },
                     {"Water.enter(Tiger)", "Tiger.enter(Water)"}},
        CallbackCase{"DestroySelfOnEnter",
                     "enter",
                     [](World& w, Object& self, Object&) { w.destroy(self); },
                     {"Water.enter(Tiger)", "Tiger.enter(Water)"}},
        CallbackCase{"DeactivateSelfOnEnter",
                     "enter",
                     [](World&, Object& self, Object&) { self.setActive(false); },
                     {"Water.enter(Tiger)", "Tiger.enter(Water)", "Water.exit(Tiger)"}},
        CallbackCase{"DestroyOtherOnStay",
                     "stay",
                     [](World& w, Object&, Object& other) { w.destroy(other); },
                     {"Water.stay(Tiger)", "Tiger.stay(Water)"}},
        CallbackCase{"DeactivateOtherOnStay",
                     "stay",
                     [](World&, Object&, Object& other) { other.setActive(false); },
                     {"Water.stay(Tiger)", "Tiger.stay(Water)", "Tiger.exit(Water)"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerTest, ACallbackMayDestroyTheSideOfAPairStillToCome) {
    // Two bones reached in the same step; picking up the first removes the second.
    box("BoneA", Vec3(-5.25f, 0.f, 2.f), Vec3(1.f), true);
    box("BoneB", Vec3(-5.25f, 0.f, -2.f), Vec3(1.f), true);
    steps(1);
    take();
    listener(*tiger).then = [&](Listener&, const std::string& what, Object& other) {
        if (what == "enter" && other.name() == "BoneA")
            world.destroy(*world.findActive("BoneB"));
    };
    tiger->transform().setLocalScale(Vec3(1.f, 1.f, 5.f));
    steps(3);
    EXPECT_EQ(count("Tiger.enter(BoneA)"), 1);
    EXPECT_EQ(count("Tiger.enter(BoneB)"), 0);
    EXPECT_EQ(count("BoneB.enter(Tiger)"), 0);
}

}  // namespace
}  // namespace stripes::test

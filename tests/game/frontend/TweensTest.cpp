// Menu slides: each kind's displacement along the object's own axes, the eased slide back
// over one second, snapping back when hidden, and hiding itself after the slide on request.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/TweenSystem.h"
#include "game/GameTypes.h"
#include "game/frontend/tweens.h"

namespace stripes::test {
namespace {

// Fifty of these frames make the one-second slide, so half a second is 25 whole frames.
constexpr float kDt = 0.02f;

// The panel sleeps under a canvas until a test shows it, because showing it is what starts the
// slide. A test therefore sets buttonTween first and calls showAt afterwards. The tween system is
// built on the world and declared after it, so it is also destroyed before it.
class Slides : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        registerGameTypes();
        ClassWideValues::resetAll();
        panel = &world.create("Panel", &world.create("Canvas"));
        slide = &panel->add<tweens>();
        // Hidden before the root wakes, so no slide starts with the default kind and position
        // before the test has chosen its own.
        panel->setActive(false);
        world.awaken(panel->root());
        frames(1);
    }
    void TearDown() override { Log::setStderr(true); }
    // Puts the panel where the scene had it and shows it.
    void showAt(Vec3 scenePosition) {
        // The position has to be in place before the activation: the slide takes it as the scene
        // position, to displace from and to return to.
        panel->transform().setLocalPosition(scenePosition);
        panel->setActive(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kDt);
    }
    // Rounds to the nearest frame, since a float quotient such as 0.3 / 0.02 may fall just under
    // 15 and a plain cast would then drop a frame.
    void seconds(float s) { frames(int(std::lround(s / kDt))); }
    Vec3 position() const { return panel->transform().localPosition(); }

    World world;
    TweenSystem system{world};
    Object* panel = nullptr;
    tweens* slide = nullptr;
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.z, expected.z, 0.05f);
}

// Four kinds start displaced from the scene position and come back to it: sliding from the left
// starts at 10 - 1000 = -990 and from the right at 10 + 100 = 110. The end scroller instead starts
// at the scene position and goes to the origin. After half the time each is at the midpoint, as
// (-990 + 10) / 2 = -490.
TEST_F(Slides, EachKindStartsDisplacedAndEasesToItsTarget) {
    const Vec3 scene(10.f, 20.f, 0.f);
    const struct {
        Tweenbuttons kind;
        Vec3 atStart, halfway, atEnd;
    } cases[] = {
        {Tweenbuttons::inGameEndScroller, {10, 20, 0}, {5, 10, 0}, {0, 0, 0}},
        {Tweenbuttons::slideToLeftSide, {-990, 20, 0}, {-490, 20, 0}, {10, 20, 0}},
        {Tweenbuttons::slideToRightSide, {110, 20, 0}, {60, 20, 0}, {10, 20, 0}},
        {Tweenbuttons::bringToTop, {10, 1020, 0}, {10, 520, 0}, {10, 20, 0}},
        {Tweenbuttons::bringToDown, {10, -980, 0}, {10, -480, 0}, {10, 20, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Hiding ends the previous case's slide, so that showAt is a real activation and starts
        // the new kind.
        panel->setActive(false);
        slide->buttonTween = c.kind;
        showAt(scene);
        expectNear(position(), c.atStart);
        seconds(0.5f);
        expectNear(position(), c.halfway);
        seconds(0.5f);
        expectNear(position(), c.atEnd);
    }
}

// The three runs add up to 5 + 40 + 5 = 50 frames, exactly the whole slide. The last check is
// therefore on the final value, which must be the target itself and not merely close to it.
TEST_F(Slides, TheSlideOvershootsItsRestingPlaceBeforeSettling) {
    slide->buttonTween = Tweenbuttons::slideToLeftSide;
    showAt(Vec3(0.f));
    seconds(0.1f);
    EXPECT_LT(position().x, -1000.f) << "first away from the target";
    seconds(0.8f);
    EXPECT_GT(position().x, 0.f) << "then beyond it";
    seconds(0.1f);
    EXPECT_FLOAT_EQ(position().x, 0.f);
}

TEST_F(Slides, DisplacementFollowsTheObjectsOwnAxes) {
    panel->transform().setLocalRotation(eulerDegrees(Vec3(0.f, 0.f, 90.f)));
    slide->buttonTween = Tweenbuttons::slideToLeftSide;
    showAt(Vec3(0.f));
    // Taken from the object's own rotation, so the check doesn't depend on which way a positive
    // angle turns.
    const Vec3 ownLeft = panel->transform().rotation() * Vec3(-1000.f, 0.f, 0.f);
    expectNear(position(), ownLeft);
    EXPECT_NEAR(std::abs(position().y), 1000.f, 0.05f) << "turned off the parent's x axis";
    seconds(1.f);
    expectNear(position(), Vec3(0.f));
}

TEST_F(Slides, HidingMidSlideSnapsBackToTheScenePosition) {
    slide->buttonTween = Tweenbuttons::bringToTop;
    showAt(Vec3(3.f, 4.f, 0.f));
    seconds(0.3f);
    // No frame runs between hiding and the check, so the position has to be restored within
    // setActive itself.
    panel->setActive(false);
    expectNear(position(), Vec3(3.f, 4.f, 0.f));
}

TEST_F(Slides, TheEndScrollerComesBackToItsScenePositionWhenHidden) {
    slide->buttonTween = Tweenbuttons::inGameEndScroller;
    showAt(Vec3(0.f, -500.f, 0.f));
    seconds(1.f);
    expectNear(position(), Vec3(0.f));
    panel->setActive(false);
    expectNear(position(), Vec3(0.f, -500.f, 0.f));
    // The second slide must start from -500 again, which puts its halfway point at -250. Without
    // the restoring at hiding it would start and stay at 0.
    panel->setActive(true);
    seconds(0.5f);
    expectNear(position(), Vec3(0.f, -250.f, 0.f));
}

// One second of slide and 1.5 s of waiting put the hiding at 2.5 s, so the checks stand on either
// side of it, at 2.4 s and 2.6 s.
TEST_F(Slides, WithDisableOnCompleteItHidesOneAndAHalfSecondsAfterTheSlide) {
    slide->buttonTween = Tweenbuttons::bringToDown;
    slide->canDisableOnComplete = true;
    showAt(Vec3(7.f, 8.f, 0.f));
    seconds(2.4f);
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
    expectNear(position(), Vec3(7.f, 8.f, 0.f));

    // Showing it again starts a fresh slide from 8 - 1000 = -992, so hiding itself doesn't use the
    // component up.
    panel->setActive(true);
    expectNear(position(), Vec3(7.f, -992.f, 0.f));
}

TEST_F(Slides, WithoutDisableOnCompleteItStays) {
    slide->buttonTween = Tweenbuttons::bringToDown;
    showAt(Vec3(0.f));
    seconds(5.f);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Slides, AnUnknownKindOnlyRemembersWhereItWas) {
    // A value outside the five kinds in the table above, as scene data could hold.
    slide->buttonTween = Tweenbuttons(7);
    showAt(Vec3(1.f, 2.f, 3.f));
    EXPECT_FALSE(system.isTweening(*panel));
    seconds(1.f);
    expectNear(position(), Vec3(1.f, 2.f, 3.f));
}

TEST_F(Slides, WithoutATweenSystemItWarnsAndRestsInPlace) {
    // The fixture's tween system belongs to the other world, so this one has none. The object is
    // active when it wakes, which makes waking enough to attempt the slide.
    World bare;
    Object& o = bare.create("Panel");
    auto& s = o.add<tweens>();
    s.buttonTween = Tweenbuttons::slideToLeftSide;
    LogCapture log;
    bare.awaken(o);
    EXPECT_TRUE(log.containsPart("no tween system"));
    expectNear(o.transform().localPosition(), Vec3(0.f));
}

}  // namespace
}  // namespace stripes::test

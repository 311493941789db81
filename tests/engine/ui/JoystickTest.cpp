// The on-screen joystick: output from touch or script, and what release puts back.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiWorld.h"

namespace stripes::test {
namespace {

// Steers a joystick with fed pointer positions or setInput() and reads back its output, whether
// its ring shows and where the knob is on screen. A fed position takes effect in the next frame(),
// so the tests feed, run a frame and then read; setInput() and release() act at once. Offsets are
// in pixels from the ring's centre, and with a radius of 100 an offset of 50 reads as 0.5. `ring`
// and `knob` are null until a stick is built with a ring.
class Sticks : public UiWorld {
  protected:
    // A touch area 600 units square on the left; the ring (radius 100) in its middle at
    // (-600, -200) and the knob inside the ring.
    Joystick& stick(JoystickKind kind, bool withRing = true) {
        // Built asleep and then woken, as a scene builds it, so the kind is set at creation.
        Object& area = world.create("Stick");
        area.setParent(&canvasObject, false);
        area.add<UiRect>().sizeDelta = {600, 600};
        area.get<UiRect>()->setAnchoredPosition({-600, -200});
        if (withRing) {
            // A ring 200 units wide gives the radius of 100 that the expected outputs are worked
            // out from.
            ring = &rect("Background", {0, 0}, {200, 200}, &area).object();
            ring->add<Image>();
            // The knob is a child of the ring at its centre, so it moves along with the ring and
            // knobOffset() is zero at rest.
            knob = &rect("Handle", {0, 0}, {80, 80}, ring).object();
        } else {
            // With no ring, the area's own image is what the stick shows and hides.
            area.add<Image>();
        }
        Joystick& j = area.add<Joystick>();
        j.kind = kind;
        world.awaken(area);
        return j;
    }
    Vec2 ringCentre() { return ring->get<UiRect>()->screenRect().centre(); }
    Vec2 knobOffset() { return knob->get<UiRect>()->screenRect().centre() - ringCentre(); }

    // Worked out once, when the fixture is built, so it holds only while a test keeps the screen
    // size.
    const Vec2 middle = screen({-600, -200});
    Object* ring = nullptr;
    Object* knob = nullptr;
};

class ReleaseByKind : public Sticks, public ::testing::WithParamInterface<JoystickKind> {};

TEST_P(ReleaseByKind, ZeroesTheOutputCentresTheKnobAndHidesTheRingUnlessFixed) {
    Joystick& j = stick(GetParam());
    input.feedPointer(1, middle + Vec2(60, 0), true);
    frame();
    // A second position is needed because a floating stick puts its ring under the first touch and
    // reads zero there.
    input.feedPointer(1, middle + Vec2(160, 80), true);
    frame();
    // These make sure the stick is deflected and shown first; without them the zeroes after the
    // release would prove nothing.
    ASSERT_GT(j.horizontal(), 0.f);
    ASSERT_GT(glm::length(knobOffset()), 10.f);
    ASSERT_TRUE(j.backgroundShown());

    // The finger is still down and no frame follows, so all that is checked below must be done by
    // release() itself.
    j.release();
    EXPECT_EQ(j.horizontal(), 0.f);
    EXPECT_EQ(j.vertical(), 0.f);
    EXPECT_NEAR(glm::length(knobOffset()), 0.f, 1e-3);
    EXPECT_EQ(j.backgroundShown(), GetParam() == JoystickKind::Fixed);
    EXPECT_EQ(ring->activeSelf(), GetParam() == JoystickKind::Fixed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReleaseByKind,
                         ::testing::Values(JoystickKind::Fixed, JoystickKind::Floating,
                                           JoystickKind::Dynamic));

TEST_F(Sticks, WithoutARingChildReleaseHidesTheObjectsOwnImage) {
    Joystick& j = stick(JoystickKind::Floating, false);
    // Output set by a script, with no pointer involved, is enough to have something to release.
    j.setInput({0.5f, 0.f});
    j.release();
    EXPECT_FALSE(j.object().get<Image>()->enabled());
    EXPECT_TRUE(j.object().activeSelf()) << "the touch area stays live";
}

TEST_F(Sticks, AFixedStickReadsTheFingerAgainstItsRing) {
    Joystick& j = stick(JoystickKind::Fixed);
    // Offsets from the ring's centre. The output is cut to length 1 and keeps its direction: (300,
    // 300) is about 424.26 long, and 300 / 424.26 = 0.7071 on each axis.
    const struct {
        Vec2 finger;
        float h, v;
    } cases[] = {
        {{100, 0}, 1.f, 0.f},    // at the ring's edge
        {{0, 50}, 0.f, 0.5f},    // half way up
        {{-300, 0}, -1.f, 0.f},  // past the edge: full, no more
        {{300, 300}, 0.7071f, 0.7071f},
    };
    // The finger comes down near the centre first, so the cases are moves of one held pointer and
    // not new touches.
    input.feedPointer(1, middle + Vec2(1, 0), true);
    frame();
    for (auto& c : cases) {
        input.feedPointer(1, middle + c.finger, true);
        frame();
        EXPECT_NEAR(j.horizontal(), c.h, 1e-3) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(j.vertical(), c.v, 1e-3) << c.finger.x << "," << c.finger.y;
    }
    // After the last case the knob sits at 0.7071 of the radius of 100 on each axis, though the
    // finger is at 300.
    EXPECT_NEAR(knobOffset().x, 70.71f, 1e-2) << "the knob rides the ring";

    input.feedPointer(1, middle, false);
    frame();
    EXPECT_EQ(j.direction(), Vec2(0.f)) << "lifting the finger lets go";
}

TEST_F(Sticks, TheDeadZoneReadsAsRest) {
    Joystick& j = stick(JoystickKind::Fixed);
    j.deadZone = 0.2f;
    // 15 of 100 is 0.15, below the dead zone of 0.2, and reads as zero.
    input.feedPointer(1, middle + Vec2(15, 0), true);
    frame();
    EXPECT_EQ(j.horizontal(), 0.f);
    input.feedPointer(1, middle + Vec2(30, 0), true);
    frame();
    // Beyond the dead zone the output is the plain offset, 30 / 100 = 0.3. It is not stretched to
    // start from zero at the edge of the zone, which would give 0.125.
    EXPECT_NEAR(j.horizontal(), 0.3f, 1e-4);
}

TEST_F(Sticks, AFloatingStickAppearsWhereTheTouchBegins) {
    Joystick& j = stick(JoystickKind::Floating);
    EXPECT_FALSE(j.backgroundShown()) << "hidden until touched";
    // The touch has to begin inside the area, which reaches 300 units each way from `middle`.
    const Vec2 touch = middle + Vec2(-150, 120);
    input.feedPointer(1, touch, true);
    frame();
    EXPECT_TRUE(j.backgroundShown());
    EXPECT_NEAR(ringCentre().x, touch.x, 1e-2);
    EXPECT_NEAR(ringCentre().y, touch.y, 1e-2);
    // The ring is now centred under the finger, so the touch alone gives no output.
    EXPECT_EQ(j.direction(), Vec2(0.f));

    // Measured from where the touch began: 50 / 100 = 0.5.
    input.feedPointer(1, touch + Vec2(50, 0), true);
    frame();
    EXPECT_NEAR(j.horizontal(), 0.5f, 1e-4);
}

TEST_F(Sticks, ADynamicStickFollowsAFingerDraggedPastItsEdge) {
    Joystick& j = stick(JoystickKind::Dynamic);
    input.feedPointer(1, middle, true);
    frame();
    // The ring is pulled along by what exceeds its radius, 250 - 100 = 150, and the output stays
    // full.
    input.feedPointer(1, middle + Vec2(250, 0), true);
    frame();
    EXPECT_NEAR(j.horizontal(), 1.f, 1e-4);
    EXPECT_NEAR(ringCentre().x, middle.x + 150.f, 1e-2) << "the finger is at the ring's edge";
}

TEST_F(Sticks, AScriptSetsTheOutputShortenedToLengthOne) {
    Joystick& j = stick(JoystickKind::Fixed);
    // (3, 4) has length 5 and becomes (0.6, 0.8); the knob follows at once, 0.8 * 100 = 80 pixels
    // up.
    j.setInput({3, 4});
    EXPECT_NEAR(j.horizontal(), 0.6f, 1e-5);
    EXPECT_NEAR(j.vertical(), 0.8f, 1e-5);
    EXPECT_NEAR(knobOffset().y, 80.f, 1e-2);
}

TEST_F(Sticks, TouchesOutsideTheAreaDoNotMoveIt) {
    Joystick& j = stick(JoystickKind::Fixed);
    // The area spans -900 to -300 across, so x = 600 is well outside it.
    input.feedPointer(1, screen({600, 0}), true);
    frame();
    EXPECT_EQ(j.direction(), Vec2(0.f));
    // -1 means that no pointer holds the stick.
    EXPECT_EQ(j.pointer(), -1);
}

// Only the pointer holding the stick steers it: lifting it lets the stick go, another pointer
// coming down on it does not take it, and once code lets it go (the controls hidden) the
// pointer that held it steers no more. The mouse (pointer 0) holds it here.
TEST_F(Sticks, OnlyThePointerHoldingItSteersUntilItLiftsOrCodeLetsGo) {
    enum class Then { Lifts, AnotherPointerComes, CodeLetsGo };
    const struct {
        Then then;
        int holder;  // afterwards
        Vec2 direction;
    } cases[] = {
        {Then::Lifts, -1, {0, 0}},
        {Then::AnotherPointerComes, Input::kMouse, {0.5f, 0}},
        {Then::CodeLetsGo, -1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.then));
        Joystick& j = stick(JoystickKind::Fixed);
        input.feedPointer(Input::kMouse, middle + Vec2(50, 0), true);
        frame();
        ASSERT_EQ(j.pointer(), Input::kMouse);
        switch (c.then) {
            case Then::Lifts:
                input.feedPointer(Input::kMouse, middle + Vec2(50, 0), false);
                break;
            case Then::AnotherPointerComes:
                // If this pointer took over, the direction would turn from (0.5, 0) to (0, 0.5).
                input.feedPointer(1, middle + Vec2(0, 50), true);
                break;
            case Then::CodeLetsGo:
                j.release();
                // The mouse was never lifted, so this is a move and not a new press, and must not
                // take the stick again.
                input.feedPointer(Input::kMouse, middle + Vec2(0, 50), true);
                break;
        }
        frame();
        EXPECT_EQ(j.pointer(), c.holder);
        EXPECT_NEAR(glm::length(j.direction() - c.direction), 0.f, 1e-4);
        // Both pointers are lifted and the stick is destroyed, so the next case starts with a new
        // stick and a new press.
        input.feedPointer(Input::kMouse, middle, false);
        input.feedPointer(1, middle, false);
        world.destroy(j.object());
        frame();
    }
}

}  // namespace
}  // namespace stripes::test

// Pointers and touches: down, held and up per frame, by id, at screen positions.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace stripes::test {
namespace {

class Pointers : public ::testing::Test {
  protected:
    // Advances by a fixed 0.02 s; these tests count frames, and the length of a frame plays no
    // part in what they expect.
    void frame() { world.frame(0.02f); }

    World world;
    Input input{world};
};

TEST_F(Pointers, DownHeldUpEachInTheirFrame) {
    input.feedPointer(Input::kMouse, {100, 200}, true);
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));

    // Movement with the button down is fed as another down event. It updates the position but must
    // not raise a second down edge.
    input.feedPointer(Input::kMouse, {150, 210}, true);
    frame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(150, 210));

    input.feedPointer(Input::kMouse, {160, 220}, false);
    frame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    frame();
    EXPECT_FALSE(input.pointerUp());
    // The position of the release outlives the up edge, so the mouse can still be located while
    // nothing is pressed.
    EXPECT_EQ(input.pointerPosition(), Vec2(160, 220)) << "the mouse keeps its place";
}

// Down and up are both kept for the frame even though the pointer is no longer held when the frame
// begins, the same rule as for a tapped key.
TEST_F(Pointers, ATapWithinOneFrameReportsDownAndUp) {
    input.feedPointer(3, {5, 5}, true);
    input.feedPointer(3, {5, 5}, false);
    frame();
    EXPECT_TRUE(input.pointerDown(3));
    EXPECT_TRUE(input.pointerUp(3));
    EXPECT_FALSE(input.pointerHeld(3));
}

TEST_F(Pointers, TouchesAreTrackedByIdAndForgottenAfterLifting) {
    input.feedPointer(1, {10, 10}, true);
    input.feedPointer(2, {900, 10}, true);
    frame();
    EXPECT_TRUE(input.pointerDown(1));
    EXPECT_TRUE(input.pointerDown(2));

    input.feedPointer(1, {10, 10}, false);
    frame();
    EXPECT_TRUE(input.pointerUp(1));
    EXPECT_TRUE(input.pointerHeld(2));
    // A lifted touch stays known for the frame that reports its up edge and is dropped in the next
    // one, so this second frame is needed before looking for it in the list.
    frame();
    for (const Input::Pointer& p : input.pointers())
        EXPECT_NE(p.id, 1) << "lifted touch is gone";
    // Forgetting touch 1 must not disturb touch 2, which has had no event since its down.
    EXPECT_TRUE(input.pointerHeld(2));
}

TEST_F(Pointers, ScreenSizeIsSetByThePlatformAndBadSizesAreRefused) {
    EXPECT_EQ(input.screenSize(), Vec2(1920, 1080));
    input.setScreenSize(2340, 1080);
    EXPECT_EQ(input.screenSize(), Vec2(2340, 1080));
    LogCapture log;
    // A zero width is refused with one log line, and the size set before it stays in force.
    input.setScreenSize(0, 1080);
    EXPECT_EQ(input.screenSize(), Vec2(2340, 1080));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace stripes::test

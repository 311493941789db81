// Where a press lands: the topmost live button under the finger, a down and an up on the same
// button, and nothing but the overlay while a modal overlay is on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Finds out which button a touch, a direct press or a key ends at. Fed pointers and keys are
// handled in the next frame, while hitTest() and press() answer at once. The bound buttons all
// call the same operation, so the name in the journal line tells which one was reached. Buttons
// are 200 by 100 units around their position and often overlap on purpose, later siblings lying on
// top. A modal overlay narrows all of this to the buttons beneath it in the tree.
class PressRouting : public UiWorld {
  protected:
    PressRouting() {
        receiver(manager);
        world.awaken(manager);
    }
    Button& bound(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Button& b = button(name, at, {200, 100}, parent);
        b.target = manager.ref();
        b.operation = "Clicked";
        return b;
    }

    Object& manager = world.create("Manager");
};

TEST_F(PressRouting, TheLaterOfOverlappingSiblingsIsOnTop) {
    Button& under = bound("Under", {0, 0});
    Button& over = bound("Over", {100, 0});
    // Under spans -100 to 100 and Over 0 to 200, so 50 lies in both, -50 only in Under, and 500 in
    // neither.
    EXPECT_EQ(events.hitTest(screen({50, 0})), &over);
    EXPECT_EQ(events.hitTest(screen({-50, 0})), &under);
    EXPECT_EQ(events.hitTest(screen({500, 0})), nullptr);
}

TEST_F(PressRouting, AChildDrawsOverItsParent) {
    Button& panel = bound("Panel", {0, 0});
    Button& icon = bound("Icon", {0, 0}, &panel.object());
    Button& sibling = bound("Sibling", {-500, 0});  // later, but elsewhere
    (void)sibling;
    // Both the panel and its icon cover this point, and the child wins. Sibling ends at -400, so
    // being created last gains it nothing here.
    EXPECT_EQ(events.hitTest(screen({0, 0})), &icon);
}

// Destroyed: asked this frame, so it still hangs in the tree until the frame ends.
enum class Dead { Inactive, InactiveParent, Disabled, NotInteractable, Destroyed };

class DeadButtons : public PressRouting, public ::testing::WithParamInterface<Dead> {};

TEST_P(DeadButtons, AreSkippedSoTheButtonBelowGetsThePress) {
    Button& below = bound("Below", {0, 0});
    // The group lets the top button be dead through its parent while its own object is still
    // active.
    Object& group = world.create("Group", &canvasObject);
    group.add<UiRect>();
    Button& top = bound("Top", {0, 0}, &group);
    switch (GetParam()) {
        case Dead::Inactive:
            top.object().setActive(false);
            break;
        case Dead::InactiveParent:
            group.setActive(false);
            break;
        case Dead::Disabled:
            top.setEnabled(false);
            break;
        case Dead::NotInteractable:
            top.interactable = false;
            break;
        case Dead::Destroyed:
            world.destroy(top.object());
            break;
    }
    EXPECT_EQ(events.hitTest(screen({0, 0})), &below);
    // A direct press is refused as well and leaves no journal line, so the single line checked
    // below comes from the tap.
    EXPECT_FALSE(events.press(top.object()));
    tap(screen({0, 0}));
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Below"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeadButtons,
                         ::testing::Values(Dead::Inactive, Dead::InactiveParent, Dead::Disabled,
                                           Dead::NotInteractable, Dead::Destroyed));

TEST_F(PressRouting, APressNeedsTheDownAndTheUpOnTheSameButton) {
    bound("Left", {-400, 0});
    bound("Right", {400, 0});
    input.feedPointer(1, screen({-400, 0}), true);
    frame();
    // Lifting over Right must press neither button: Left had the down, Right only the up.
    input.feedPointer(1, screen({400, 0}), false);  // slid off onto another button
    frame();
    input.feedPointer(2, screen({-400, 0}), true);
    frame();
    input.feedPointer(2, screen({0, 300}), false);  // slid off into empty space
    frame();
    EXPECT_THAT(journal, IsEmpty());

    input.feedPointer(3, screen({400, 0}), true);
    frame();
    // Right spans 300 to 500 across and 50 units up and down, so the finger is still on it.
    input.feedPointer(3, screen({450, 20}), true);  // a wobble within the button
    frame();
    input.feedPointer(3, screen({450, 20}), false);
    frame();
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Right"));

    // This down hits no button and must replace what pointer 3 remembers; otherwise the lift over
    // Right would count as a second press.
    input.feedPointer(3, screen({0, 300}), true);  // the same finger again, off any button
    frame();
    input.feedPointer(3, screen({400, 0}), false);
    frame();
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Right")) << "its last press is over";
}

TEST_F(PressRouting, AQuickTapWithinOneFramePresses) {
    bound("Play", {0, 0});
    input.feedPointer(1, screen({0, 0}), true);
    // Down and up are both fed before the frame, so the two have to be handled in turn; looking
    // only at the pointer's last state would miss the tap.
    input.feedPointer(1, screen({0, 0}), false);
    frame();
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Play"));
}

class Modal : public PressRouting {
  protected:
    // Close is created last, but as a child of the overlay it still lies below Menu, which comes
    // after the overlay among the canvas's children.
    Modal() {
        overlay.add<UiRect>().sizeDelta = {1920, 1080};
        bound("Close", {0, 0}, &overlay);
    }
    Object& overlay = world.create("Interstitial", &canvasObject);
    Button& menu = bound("Menu", {0, 0});  // drawn later than the overlay, on top of it
};

TEST_F(Modal, WhileSetOnlyTheOverlayTakesPresses) {
    events.setModal(&overlay);
    // Without the modal overlay this point would hit Menu, which is on top.
    EXPECT_EQ(events.hitTest(screen({0, 0})), overlay.findChild("Close")->get<Button>());
    EXPECT_FALSE(events.press(menu.object()));
    EXPECT_THAT(journal, IsEmpty());

    tap(screen({0, 0}));
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Close"));
}

TEST_F(Modal, PressesGoEverywhereAgainOnceItIsClearedOrHidden) {
    events.setModal(&overlay);
    events.setModal(nullptr);
    EXPECT_TRUE(events.press(menu.object()));

    events.setModal(&overlay);
    // The overlay is hidden without clearing it: modal() gives null while it is inactive, and
    // presses reach Menu again.
    overlay.setActive(false);
    EXPECT_EQ(events.modal(), nullptr);
    EXPECT_TRUE(events.press(menu.object()));
    EXPECT_THAT(journal,
                ElementsAre("Clicked after selecting Menu", "Clicked after selecting Menu"));
}

TEST_F(Modal, ATouchThatBeganBeforeTheOverlayCannotFinishUnderIt) {
    input.feedPointer(1, screen({0, 0}), true);
    frame();
    events.setModal(&overlay);
    // The down went to Menu, now outside the modal overlay, and Close never had a down, so the
    // lift presses neither.
    input.feedPointer(1, screen({0, 0}), false);
    frame();
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace stripes::test

namespace stripes::test {
namespace {

// Sets up the same kind of receiver, but gives each button a shortcut key and presses by key
// instead of by touch.
class Shortcuts : public UiWorld {
  protected:
    Shortcuts() {
        receiver(manager);
        world.awaken(manager);
    }
    Button& bound(const std::string& name, Vec2 at, const std::string& key,
                  Object* parent = nullptr) {
        Button& b = button(name, at, {200, 100}, parent);
        b.target = manager.ref();
        b.operation = "Clicked";
        b.shortcut = key;
        return b;
    }
    // Holds the key for one frame and releases it in the next, so pressing the same key again
    // counts as a new press.
    void press(Key key) {
        input.feedKey(key, true);
        world.frame(0.02f);
        input.feedKey(key, false);
        world.frame(0.02f);
    }
    Object& manager = world.create("Manager");
};

TEST_F(Shortcuts, AKeyPressesTheUncoveredButtonBoundToIt) {
    bound("Play", {0, 0}, "Enter");
    bound("Quit", {500, 0}, "Escape");
    bound("Attack", {-500, 0}, "A");  // the first key of all
    press(Key::Enter);
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Play"));
    press(Key::Space);
    EXPECT_EQ(journal.size(), 1u) << "a key no button names does nothing";
    press(Key::A);
    EXPECT_THAT(journal,
                ElementsAre("Clicked after selecting Play", "Clicked after selecting Attack"));
}

// A stick's touch area is no cover for a key: the button under it still takes its shortcut,
// on the screen as on a modal overlay, and the stick still steers there.
TEST_F(Shortcuts, AStickOverAButtonLeavesItItsKeyAndStillSteers) {
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "on a modal overlay" : "on the screen");
        Object& layer = rect(modal ? "Overlay" : "Layer", {0, 0}, {1920, 1080}).object();
        bound("Ok", {0, 0}, "Enter", &layer);
        // Added after Ok and larger than it, so the stick's area covers the whole button.
        Joystick& stick = rect("Stick", {0, 0}, {600, 600}, &layer).object().add<Joystick>();
        world.awaken(layer);
        events.setModal(modal ? &layer : nullptr);
        // The journal is shared by both rounds and must hold only this round's press.
        journal.clear();
        press(Key::Enter);
        EXPECT_THAT(journal, ElementsAre("Clicked after selecting Ok"));
        // This point lies over Ok as well as the stick, and the touch goes to the stick.
        input.feedPointer(1, screen({50, 0}), true);
        world.frame(0.02f);
        EXPECT_EQ(stick.pointer(), 1);
        input.feedPointer(1, screen({50, 0}), false);
        world.frame(0.02f);
        // Takes the button and the stick away, so the next round works with its own.
        world.destroy(layer);
    }
}

TEST_F(Shortcuts, ADialogOverAButtonTakesItsKeyAndBlocksTheRest) {
    bound("Play", {0, 0}, "Enter");
    bound("Pause", {0, 0}, "P");
    Button& blocker = button("Blocker", {0, 0}, {1920, 1080});  // a dialog's catch-all
    (void)blocker;
    // Created after the blocker, so it lies above it. Enter is bound to Play too, but only Ok is
    // uncovered and takes it.
    bound("Ok", {0, 0}, "Enter");
    press(Key::Enter);
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Ok"));
    press(Key::P);
    EXPECT_EQ(journal.size(), 1u) << "the covered pause button is out of reach";
}

}  // namespace
}  // namespace stripes::test

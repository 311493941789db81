// Buttons: a press selects the button, then reaches the bound operation by name; bindings
// that cannot work are refused when their scene loads; the event system knows the live ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/SentName.h"
#include "tests/engine/ui/UiWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Follows a press from a button to the operation its binding names. The press makes the button the
// event system's selection and then calls the manager, whose receiver writes a journal line naming
// both the operation and the selection of that moment, so comparing the text also proves the
// order. The load check reads the same bindings without pressing anything, and its message is
// compared piece by piece. The remaining tests follow which buttons the event system counts as
// live while objects are switched off, destroyed, or made before the system itself.
class Buttons : public UiWorld {
  protected:
    // `manager` is declared last, but its initialiser has run before this body does, so the object
    // exists when the receiver is put on it.
    Buttons() {
        receiver(manager);
        world.awaken(manager);
    }
    // An absent argument is not the same as 0: the load check tells "given none" from a number, so
    // nullopt has to reach the binding unchanged.
    Button& bound(const std::string& name, const std::string& operation,
                  std::optional<int> argument = std::nullopt) {
        Button& b = button(name, {0, 0});
        b.target = manager.ref();
        b.operation = operation;
        b.argument = argument;
        return b;
    }

    // What the check at load says of the canvas: empty when every binding is sound.
    std::string loadCheck() {
        // The path given here is what the refusal message starts with, as the binding cases
        // expect.
        LoadContext ctx(world, "scenes/Test.json");
        try {
            checkSentNames(canvasObject, ctx);
        } catch (const SceneError& e) {
            // The text is copied into the returned string while the exception still exists.
            // Exceptions of another type pass through and fail the test.
            return e.what();
        }
        return {};
    }

    Object& manager = world.create("Manager");
};

TEST_F(Buttons, APressSelectsTheButtonThenCallsTheOperationWithItsArgument) {
    Button& play = bound("Level3", "Chose", 3);
    play.press();
    EXPECT_THAT(journal, ElementsAre("Chose 3 after selecting Level3"));
    EXPECT_EQ(events.selected(), &play.object());

    // The journal is not cleared between presses, so the second check lists both lines; the new
    // line shows that the selection moved from Level3 to Other.
    Button& other = bound("Other", "Clicked");
    other.press();
    EXPECT_THAT(journal,
                ElementsAre("Chose 3 after selecting Level3", "Clicked after selecting Other"));
}

TEST_F(Buttons, APressClosesItsDialogAfterTheOperationRan) {
    Object& dialog = world.create("Dialog");
    world.awaken(dialog);
    Button& ok = bound("Ok", "Clicked");
    // The dialog is reached through this list and not as a parent: the button itself hangs on the
    // canvas.
    ok.deactivate = {dialog.ref()};
    ok.press();
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Ok"));
    EXPECT_FALSE(dialog.activeSelf());
}

TEST_F(Buttons, TheSelectedObjectIsForgottenWhenDestroyed) {
    Button& b = bound("Sound", "Clicked");
    b.press();
    world.destroy(b.object());
    // Destruction takes effect when the frame ends, so one has to run before the selection is
    // read; `b` must not be used after it.
    frame();
    EXPECT_EQ(events.selected(), nullptr);
}

TEST_F(Buttons, ATapOnTheButtonPressesIt) {
    Button& b = bound("Play", "Clicked");
    // Button and finger are both moved 300 units off the centre, so the tap only counts if it is
    // tested against the button's new rectangle.
    b.object().get<UiRect>()->setAnchoredPosition({300, 0});
    tap(screen({300, 0}));
    EXPECT_THAT(journal, ElementsAre("Clicked after selecting Play"));
}

struct Binding {
    const char* operation;
    std::optional<int> argument;
    bool hasTarget;
    const char* problem;  // part of the message; null when sound
};

class BindingCheck : public Buttons, public ::testing::WithParamInterface<Binding> {};

// A sound row must give an empty text and ends there. An unsound row must match both the head
// shared by all refusals and the part of its own.
TEST_P(BindingCheck, UnsoundBindingsAreRefusedNamingFileObjectAndField) {
    const Binding& p = GetParam();
    Button& b = bound("Btn", p.operation, p.argument);
    // bound() always sets the manager as target, so a row without one has to take it away again.
    if (!p.hasTarget)
        b.target.reset();
    const std::string problem = loadCheck();
    // `problem` is null in a sound row and must not reach HasSubstr, which would build a string
    // from it.
    if (!p.problem) {
        EXPECT_EQ(problem, "");
        return;
    }
    // The expected head stops at the opening quote, because the operation's name differs from row
    // to row.
    EXPECT_THAT(problem, HasSubstr("scenes/Test.json: object \"Canvas/Btn\": field "
                                   "\"Button.operation\": button operation \""));
    EXPECT_THAT(problem, HasSubstr(p.problem));
}

// "Clicked" takes no argument and "Chose" takes one, and each is tried both ways: {"Clicked", 5}
// must be refused with "is given 5". An empty operation is sound even without a target, while a
// named one needs it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingCheck,
    ::testing::Values(Binding{"Clicked", std::nullopt, true, nullptr},
                      Binding{"Chose", 2, true, nullptr},
                      Binding{"", std::nullopt, false, nullptr},  // selection only
                      Binding{"Clickd", std::nullopt, true,
                              "reaches no operation of the behaviours on \"Manager\""},
                      Binding{"Clicked", 5, true, "takes no argument, but is given 5"},
                      Binding{"Chose", std::nullopt, true, "takes an argument, but is given none"},
                      Binding{"Clicked", std::nullopt, false, "has no target"}));

TEST_F(Buttons, TheCheckFindsButtonsOnInactiveObjectsToo) {
    Button& b = bound("Hidden", "Nope");
    // The object is switched off before the check runs, so a walk over active objects alone would
    // miss the wrong name.
    b.object().setActive(false);
    EXPECT_THAT(loadCheck(), HasSubstr("object \"Canvas/Hidden\""));
}

TEST_F(Buttons, APressThatReachesNothingWarnsAndOnlySelects) {
    const struct {
        bool withTarget;
        std::string warning;
    } cases[] = {
        {true, "Canvas/Broken: Button: operation \"Nope\": no behaviour on \"Manager\" has it"},
        {false, "Canvas/Broken: Button: operation \"Nope\" has no target"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of 1 to the warnings of this round.
        LogCapture log;
        Button& b = bound("Broken", "Nope");
        if (!c.withTarget)
            b.target = {};
        frame();
        b.press();
        EXPECT_EQ(log.count(c.warning), 1) << c.warning;
        EXPECT_THAT(journal, IsEmpty());
        EXPECT_EQ(events.selected(), &b.object());
        // The button goes before the next round makes another one called "Broken".
        world.destroy(b.object());
        frame();
    }
}

// Gives the names in sorted order, so the tests do not depend on the order in which the event
// system holds its buttons. References that no longer lead to a button are passed over.
std::vector<std::string> liveButtons(const EventSystem& events) {
    std::vector<std::string> names;
    for (const Ref<Button>& b : events.buttons()) {
        if (b)
            names.push_back(b->object().name());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Buttons, TheEventSystemKeepsTheLiveButtons) {
    Button& a = bound("A", "Clicked");
    Button& b = bound("B", "Clicked");
    world.awaken(a.object());
    world.awaken(b.object());
    EXPECT_THAT(liveButtons(events), ElementsAre("A", "B"));
    a.object().setActive(false);
    EXPECT_THAT(liveButtons(events), ElementsAre("B"));
    // Switching off the component alone is enough to leave the list, though B's object stays
    // active. B therefore stays out when A comes back.
    b.setEnabled(false);
    EXPECT_THAT(liveButtons(events), IsEmpty());
    a.object().setActive(true);
    EXPECT_THAT(liveButtons(events), ElementsAre("A"));
    world.destroy(a.object());
    frame();
    EXPECT_THAT(liveButtons(events), IsEmpty());
}

// A system made for a while (a test's, a tool's) leaves the world's frame when it goes.
TEST(EventSystemButtons, TheWorldFramesOnAfterItsUiSystemsAreGone) {
    World world;
    Input input(world);
    auto events = std::make_unique<EventSystem>(world);
    auto tweens = std::make_unique<TweenSystem>(world);
    // Both systems go while the world lives on; from then on looking them up must give null.
    events.reset();
    tweens.reset();
    EXPECT_EQ(world.service<EventSystem>(), nullptr);
    EXPECT_EQ(world.service<TweenSystem>(), nullptr);
    // With a pointer down, the two frames have input to hand on, and anything either system had
    // left hooked into the world would be called here after its destruction.
    input.feedPointer(1, {10, 10}, true);
    world.frame(0.02f);
    world.frame(0.02f);
}

TEST(EventSystemButtons, AnEventSystemMadeLaterTakesInTheButtonsAlreadyLive) {
    World world;
    Object& live = world.create("Live");
    live.add<Button>();
    world.awaken(live);
    Object& off = world.create("Off");
    off.add<Button>();
    off.setActive(false);
    world.awaken(off);
    // The system is made after both objects were woken, so it has to look for the buttons itself.
    // "Off" was inactive by then and is left out.
    EventSystem events(world);
    EXPECT_THAT(liveButtons(events), ElementsAre("Live"));
}

}  // namespace
}  // namespace stripes::test

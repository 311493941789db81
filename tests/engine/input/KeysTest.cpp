// Keys held, pressed and released: edges last exactly the frame after the event.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace stripes::test {
namespace {

class Keys : public ::testing::Test {
  protected:
    // The default of 0.02 s equals one fixed step, so a plain frame() owes a single physics step;
    // tests pass a longer dt when they need several.
    void frame(float dt = 0.02f) { world.frame(dt); }

    World world;
    Input input{world};
};

// Steps through a key's whole life: the press edge appears in the frame after the down event, held
// stays true across frames, and the release edge lasts for one frame as well.
TEST_F(Keys, PressedLastsExactlyOneFrameHeldLastsUntilRelease) {
    input.feedKey(Key::Escape, true);
    frame();
    EXPECT_TRUE(input.pressed(Key::Escape));
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.held(Key::Escape));

    frame();
    EXPECT_FALSE(input.pressed(Key::Escape)) << "a press is one frame long";
    EXPECT_TRUE(input.held(Key::Escape));

    input.feedKey(Key::Escape, false);
    frame();
    EXPECT_TRUE(input.released(Key::Escape));
    EXPECT_FALSE(input.held(Key::Escape));
    frame();
    EXPECT_FALSE(input.released(Key::Escape));
}

TEST_F(Keys, RepeatedDownEventsOfAHeldKeyAreNoNewPress) {
    input.feedKey(Key::C, true);
    frame();
    input.feedKey(Key::C, true);  // key repeat from the platform
    frame();
    EXPECT_FALSE(input.pressed(Key::C));
    EXPECT_TRUE(input.held(Key::C));
}

TEST_F(Keys, ATapBetweenTwoFramesIsStillAPress) {
    input.feedKey(Key::Space, true);
    // Both events arrive before the frame, so the key is already up when the state is taken. The
    // edges must therefore come from the events themselves; comparing the held state of two frames
    // would miss the tap.
    input.feedKey(Key::Space, false);
    frame();
    EXPECT_TRUE(input.pressed(Key::Space));
    EXPECT_TRUE(input.released(Key::Space));
    EXPECT_FALSE(input.held(Key::Space));
    EXPECT_TRUE(input.buttonDown("Jump"));
}

// Input events are queued and applied when a frame begins, so that code running within one frame
// sees a single consistent state.
TEST_F(Keys, EventsFedDuringAFrameCountFromTheNextFrame) {
    frame();
    input.feedKey(Key::LeftShift, true);
    EXPECT_FALSE(input.held(Key::LeftShift)) << "the frame's state does not change mid-frame";
    frame();
    EXPECT_TRUE(input.held(Key::LeftShift));
}

// A behaviour that reads the jump edge in every physics step and frame of one frame.
struct JumpReader : Behaviour {
    // Must be set before the first frame runs, as both callbacks dereference it without a check.
    Input* input = nullptr;
    // One entry per callback, in call order, so the lengths also show how many steps and frames
    // ran.
    std::vector<bool> steps, frames;
    void onPhysicsStep() override { steps.push_back(input->buttonDown("Jump")); }
    void onFrame() override { frames.push_back(input->buttonDown("Jump")); }
};

TEST_F(Keys, EdgesHoldThroughEveryFixedStepOfTheFrame) {
    Object& o = world.create("reader");
    auto& reader = o.add<JumpReader>();
    reader.input = &input;
    world.awaken(o);
    frame();  // started
    // Drops whatever was recorded in the frame that started the behaviour, leaving just the two
    // frames under test.
    reader.steps.clear();
    reader.frames.clear();

    input.feedKey(Key::Space, true);
    frame(0.06f);  // owes three fixed steps
    frame(0.02f);
    // The 0.06 s frame runs three steps of 0.02 s, and each of them sees the press; the one step
    // of the following frame sees it gone. An edge cleared after the first step would give true,
    // false, false, false.
    EXPECT_EQ(reader.steps, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(reader.frames, (std::vector<bool>{true, false}));
}

TEST_F(Keys, VirtualJumpButtonFollowsSpace) {
    input.feedKey(Key::Space, true);
    frame();
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.button("Jump"));
    frame();
    EXPECT_FALSE(input.buttonDown("Jump"));
    input.feedKey(Key::Space, false);
    frame();
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_FALSE(input.button("Jump"));
}

TEST_F(Keys, UnknownButtonReadsFalseAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(input.buttonDown("Fire1"));
    EXPECT_FALSE(input.button("Fire1"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsPart("\"Fire1\""));
}

TEST_F(Keys, LosingFocusReleasesEverything) {
    input.feedKey(Key::W, true);
    input.feedPointer(Input::kMouse, {10, 10}, true);
    frame();
    // Works like fed release events: the edges show up in the next frame, which is why a frame
    // follows before the checks.
    input.releaseAll();
    frame();
    EXPECT_FALSE(input.held(Key::W));
    EXPECT_TRUE(input.released(Key::W));
    EXPECT_TRUE(input.pointerUp(Input::kMouse));
    // W raised the axis by 3 * 0.02 = 0.06 in the first frame; the fall of up to 6 * 0.02 = 0.12
    // in the second takes it to exactly zero.
    EXPECT_EQ(input.axis("Vertical"), 0.f);
}

TEST(KeyNames, ScriptsNameKeysByTheirEnumeratorNames) {
    const std::pair<const char*, Key> cases[] = {
        {"LeftShift", Key::LeftShift}, {"C", Key::C},     {"Escape", Key::Escape},
        {"Digit1", Key::Digit1},       {"F12", Key::F12}, {"Space", Key::Space},
    };
    for (auto& [name, key] : cases) {
        EXPECT_EQ(keyFromName(name), key) << name;
        EXPECT_EQ(keyName(key), name);
    }
    // Names must match in full and in case: an empty name, a name without its side, a lower-case
    // spelling and a function key past the last one yield no key.
    for (const char* bad : {"", "Shift", "leftshift", "F13"}) {
        EXPECT_FALSE(keyFromName(bad).has_value()) << bad;
    }
    // The round trip relies on the enumerators running from 0 to kKeyCount - 1 without gaps. If
    // two keys shared a name, the lookup could return just one of them and the other would fail
    // here.
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_EQ(keyFromName(keyName(Key(i))), Key(i)) << "every key has a distinct name";
    }
}

}  // namespace
}  // namespace stripes::test

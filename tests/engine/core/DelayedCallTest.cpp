// Delayed calls by operation name: game time, never merged, kept through deactivation,
// dropped with their object.
#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

class DelayedCall : public CoreWorld {
  protected:
    // The frame run here gets the start hook over with and take() empties the journal, so a test
    // counts frames and lines from the moment it schedules something.
    Recorder& awakeRecorder(const std::string& name = "o") {
        Object& o = object(name);
        world.awaken(o);
        frames(1);
        take();
        return rec(o);
    }
    // Frames of `dt` until the journal holds `line`; -1 when it never does within `limit`.
    int framesUntil(const std::string& line, float dt, int limit = 1000) {
        // Counting starts at 1 for the next frame. The whole journal is searched, so a line left
        // from earlier would end the count at once.
        for (int i = 1; i <= limit; ++i) {
            world.frame(dt);
            if (count(line) > 0)
                return i;
        }
        return -1;
    }
};

struct Due {
    float delay;
    float frame;
    int frames;  // the frame on which it runs
};

class DelayedCallDue : public DelayedCall, public ::testing::WithParamInterface<Due> {};

// The exact frame is checked first, then that the call did not come early by the game clock, and
// then that ten more frames do not repeat it.
TEST_P(DelayedCallDue, RunsOnTheFrameThatReachesItsTime) {
    const Due& d = GetParam();
    Recorder& r = awakeRecorder();
    const double scheduledAt = world.clock().time();
    r.invoke("Op", d.delay);
    EXPECT_EQ(framesUntil("o.Op", d.frame), d.frames);
    EXPECT_EQ(count("o.Op"), 1);
    // The small allowance is for rounding: frame lengths such as 0.02f are not exact, and their
    // sum can fall a hair short of the delay.
    EXPECT_GE(world.clock().time() - scheduledAt, d.delay - 1e-4);
    frames(10, d.frame);
    EXPECT_EQ(count("o.Op"), 1) << "a delayed call runs once";
}

// A call runs on the first frame whose end reaches its time. For 0.05 s at 0.02 s a frame, two
// frames reach 0.04 and the third 0.06, so it runs on frame 3. A zero delay set between frames
// runs on frame 1.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallDue,
                         ::testing::Values(Due{0.f, 0.02f, 1}, Due{1.f, 0.02f, 50},
                                           Due{1.f, 1.f / 60.f, 60}, Due{0.5f, 0.1f, 5},
                                           Due{2.5f, 0.02f, 125}, Due{3.f, 1.f / 30.f, 90},
                                           Due{1.f, 0.25f, 4}, Due{0.05f, 0.02f, 3}));

// Delayed calls run after the frame hooks of all objects, so b's frame hook comes before the call
// that a scheduled from its own.
TEST_F(DelayedCall, ScheduledInAFrameWithNoDelayRunsInThatFrameAfterEveryFrameStep) {
    Object& a = object("a");
    Object& b = object("b");
    world.awaken(a);
    world.awaken(b);
    frames(1);
    take();
    rec(a).actions["frame"] = [](Recorder& self) {
        self.invoke("Op", 0.f);
        self.actions.clear();
    };
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a.frame", "b.frame", "a.Op"));
}

// A zero delay set from inside a delayed call waits for the next frame. If it joined the pass
// already running, that pass would never end.
TEST_F(DelayedCall, ACallThatReschedulesItselfRunsOncePerFrame) {
    Recorder& r = awakeRecorder();
    r.actions["Op"] = [](Recorder& self) { self.invoke("Op", 0.f); };
    r.invoke("Op", 0.f);
    frames(5);
    EXPECT_EQ(count("o.Op"), 5);
}

// The two calls for 0.1 s are due on the fifth frame of 0.02 s and both run, though name and time
// are the same. The one for 0.3 s follows on the fifteenth.
TEST_F(DelayedCall, PendingCallsAreNotMerged) {
    Recorder& r = awakeRecorder();
    r.invoke("Op", 0.1f);
    r.invoke("Op", 0.1f);
    r.invoke("Op", 0.3f);
    frames(5);
    EXPECT_EQ(count("o.Op"), 2);
    frames(10);
    EXPECT_EQ(count("o.Op"), 3);
}

// The first frame of 0.25 s passes three due times at once, so the order must come from those
// times and not from the order of the invoke calls. 21 and 22 share a due time and keep the order
// in which they were scheduled; 3 has to wait for the second frame.
TEST_F(DelayedCall, RunInDueOrderThenInScheduleOrder) {
    Recorder& r = awakeRecorder();
    r.invoke("OpInt", 0.3f, 3);
    r.invoke("OpInt", 0.1f, 1);
    r.invoke("OpInt", 0.2f, 21);
    r.invoke("OpInt", 0.2f, 22);
    world.frame(0.25f);
    world.frame(0.25f);
    EXPECT_THAT(journal, ElementsAre("o.frame", "o.OpInt(1)", "o.OpInt(21)", "o.OpInt(22)",
                                     "o.frame", "o.OpInt(3)"));
}

// All these calls fall due in the same frame, so they run in schedule order after the frame hook.
// The float 2.9 loses its fraction on the way to an int parameter and arrives as 2.
TEST_F(DelayedCall, ArgumentsReachTheOperation) {
    Recorder& r = awakeRecorder();
    r.invoke("OpInt", 0.f, 7);
    r.invoke("OpBool", 0.f, true);
    r.invoke("OpBool", 0.f, false);
    r.invoke("OpInt", 0.f, 2.9f);  // converted as a C++ cast would
    frames(1);
    EXPECT_THAT(journal, ElementsAre("o.frame", "o.OpInt(7)", "o.OpBool(true)", "o.OpBool(false)",
                                     "o.OpInt(2)"));
    take();
    r.call("OpInt", 5);
    r.call("Op");
    EXPECT_THAT(journal, ElementsAre("o.OpInt(5)", "o.Op")) << "call() runs at once";
}

// Code names the member; the call goes through the same table entry as the name would.
TEST_F(DelayedCall, TheMemberNamedInCodeRunsAsItsRegisteredOperation) {
    Recorder& r = awakeRecorder();
    r.invoke<&Recorder::OpInt>(0.1f, 3);
    r.invoke<&Recorder::Op>(0.05f);
    r.startRoutine<&Recorder::Wait>(0.1f);
    // A routine runs up to its first wait inside startRoutine, so its first line is there before
    // any frame has passed.
    EXPECT_THAT(take(), ElementsAre("o.Wait begin"));
    frames(5);
    // At 0.02 s a frame, 0.05 s is reached on the third frame and 0.1 s on the fifth, where the
    // call comes before the routine's end.
    EXPECT_THAT(journal, ElementsAre("o.frame", "o.frame", "o.frame", "o.Op", "o.frame", "o.frame",
                                     "o.OpInt(3)", "o.Wait end"));
}

// Ten frames use up 0.2 s of the 0.5 s, and the paused ones use nothing. The remaining 0.3 s takes
// fifteen frames: after fourteen only 0.48 s has passed, and the next one runs the call.
TEST_F(DelayedCall, TimeScaleZeroHoldsThemAndTheRestOfTheDelayRunsAfter) {
    Recorder& r = awakeRecorder();
    r.invoke("Op", 0.5f);
    frames(10);  // 0.2 s
    world.clock().setTimeScale(0.f);
    frames(500);
    EXPECT_EQ(count("o.Op"), 0);
    world.clock().setTimeScale(1.f);
    frames(14);
    EXPECT_EQ(count("o.Op"), 0);
    frames(1);
    EXPECT_EQ(count("o.Op"), 1);
}

TEST_F(DelayedCall, HalfTimeScaleTakesTwiceTheFrames) {
    Recorder& r = awakeRecorder();
    world.clock().setTimeScale(0.5f);
    r.invoke("Op", 0.2f);
    // Each frame adds 0.02 * 0.5 = 0.01 s of game time, so 0.2 s takes twenty frames.
    EXPECT_EQ(framesUntil("o.Op", 0.02f), 20);
}

// A call still runs when its object (or a parent, or the behaviour itself) was switched
// off in the meantime.
struct SwitchOff {
    const char* name;
    std::function<void(Object& parent, Object& child)> apply;
};

class DelayedCallSwitchedOff : public DelayedCall,
                               public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(DelayedCallSwitchedOff, StillRuns) {
    Object& parent = object("parent");
    Object& child = object("child", &parent);
    world.awaken(parent);
    frames(1);
    rec(child).invoke("Op", 0.1f);
    // One frame passes first, so the call is already pending with 0.08 s to go when the switch
    // happens. The ten frames after it are more than enough to reach it.
    frames(1);
    GetParam().apply(parent, child);
    frames(10);
    EXPECT_EQ(count("child.Op"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DelayedCallSwitchedOff,
    ::testing::Values(SwitchOff{"object", [](Object&, Object& c) { c.setActive(false); }},
                      SwitchOff{"parent", [](Object& p, Object&) { p.setActive(false); }},
                      SwitchOff{"behaviour",
                                [](Object&, Object& c) { c.get<Recorder>()->setEnabled(false); }},
                      SwitchOff{"off_and_on",
                                [](Object&, Object& c) {
                                    // Going off and on again must neither lose the pending call
                                    // nor schedule it a second time.
                                    c.setActive(false);
                                    c.setActive(true);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A call never runs once its object is destroyed, however and whenever that happens.
struct Removal {
    const char* name;
    // "self" stands for the child's recorder; another non-empty value means the unrelated
    // object's.
    const char* destroyer;  // "" between frames, or whose hook destroys it
    const char* hook;
    bool parent;  // destroy the parent instead of the object
};

class DelayedCallDestroyed : public DelayedCall, public ::testing::WithParamInterface<Removal> {};

// The child holds one call due at once and one due later, so a removal is tested against both.
// Whether the child is destroyed directly or goes with its parent, neither call may run, and its
// destroy hook runs once.
TEST_P(DelayedCallDestroyed, NeverRuns) {
    const Removal& p = GetParam();
    Object& parent = object("parent");
    Object& child = object("child", &parent);
    Object& other = object("other");
    world.awaken(parent);
    world.awaken(other);
    frames(1);
    rec(child).invoke("Op", 0.1f);
    rec(child).invoke("OpInt", 0.f, 1);  // due in the very next frame
    Object& target = p.parent ? parent : child;
    auto kill = [&target](Recorder& self) {
        self.world().destroy(target);
        self.actions.clear();
    };
    if (std::string(p.destroyer).empty()) {
        world.destroy(target);
    } else {
        Object& by = std::string(p.destroyer) == "self" ? child : other;
        rec(by).actions[p.hook] = kill;
    }
    frames(10);
    EXPECT_EQ(count("child.Op"), 0);
    // Being due is not enough. Where a frame hook destroys the object in the very frame this call
    // is due, the call is still dropped, because delayed calls come after the frame hooks.
    EXPECT_EQ(count("child.OpInt(1)"), 0);
    EXPECT_EQ(count("child.destroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, DelayedCallDestroyed,
                         ::testing::Values(Removal{"between_frames", "", "", false},
                                           Removal{"parent_between_frames", "", "", true},
                                           Removal{"in_its_own_frame", "self", "frame", false},
                                           Removal{"in_another_frame", "other", "frame", false},
                                           Removal{"in_a_physics_step", "other", "physics", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The calls of a lie on both sides of b's in the schedule, so dropping them must neither skip b's
// call nor end the pass.
TEST_F(DelayedCall, ADestroyedObjectsCallDoesNotStopTheOthers) {
    Recorder& a = awakeRecorder("a");
    Object& b = object("b");
    world.awaken(b);
    a.invoke("Op", 0.1f);
    rec(b).invoke("Op", 0.1f);
    a.invoke("OpInt", 0.1f, 2);
    world.destroy(a.object());
    frames(10);
    EXPECT_EQ(count("b.Op"), 1);
    EXPECT_EQ(count("a.Op") + count("a.OpInt(2)"), 0);
}

// Destruction is deferred, so the object is still in memory when its second call comes up in the
// same pass. The call must be dropped because the object counts as gone, not because it has been
// torn down.
TEST_F(DelayedCall, ACallThatDestroysItsOwnObjectEndsTheOthersOfThatObject) {
    Recorder& r = awakeRecorder();
    r.actions["Op"] = [](Recorder& self) { self.world().destroy(self.object()); };
    r.invoke("Op", 0.1f);
    r.invoke("OpInt", 0.1f, 9);  // due in the same frame, after
    frames(10);
    EXPECT_EQ(count("o.Op"), 1);
    EXPECT_EQ(count("o.OpInt(9)"), 0);
}

// Unknown names are programming errors, caught at the call.
struct Unknown {
    const char* name;
    std::function<void(Behaviour&)> reach;
    // True tries it on a Recorder, false on an Unlisted, where even the names a Recorder knows
    // must throw.
    bool registered;
};

class UnknownNames : public DelayedCall, public ::testing::WithParamInterface<Unknown> {};

TEST_P(UnknownNames, Throw) {
    Object& o = world.create("o");
    Behaviour* b = nullptr;
    if (GetParam().registered) {
        b = &recorder(o, "o");
    } else {
        b = &o.add<Unlisted>();
    }
    world.awaken(o);
    EXPECT_THROW(GetParam().reach(*b), UnknownName);
    frames(3);
    // The name must be refused before anything is queued; a call left pending would fail later,
    // far from the mistake.
    EXPECT_EQ(world.scheduler().pending(), 0u);
}

// Operations and routines are looked up apart: "Op" is no routine and "Wait" no operation, though
// a Recorder has both. Names must match in case too.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnknownNames,
    ::testing::Values(
        Unknown{"invoke", [](Behaviour& b) { b.invoke("NoSuchOp", 1.f); }, true},
        Unknown{"invoke_with_argument", [](Behaviour& b) { b.invoke("NoSuchOp", 1.f, 3); }, true},
        Unknown{"case_matters", [](Behaviour& b) { b.invoke("op", 1.f); }, true},
        Unknown{"call", [](Behaviour& b) { b.call("NoSuchOp"); }, true},
        Unknown{"routine", [](Behaviour& b) { b.startRoutine("NoSuchRoutine", 1.f); }, true},
        Unknown{"operation_is_not_a_routine", [](Behaviour& b) { b.startRoutine("Op", 1.f); },
                true},
        Unknown{"routine_is_not_an_operation", [](Behaviour& b) { b.invoke("Wait", 1.f); }, true},
        Unknown{"unlisted_type_invoke", [](Behaviour& b) { b.invoke("Op", 1.f); }, false},
        Unknown{"unlisted_type_routine", [](Behaviour& b) { b.startRoutine("Wait", 1.f); }, false},
        // A member of another type, named in code: compiles, but is not in this type's table.
        Unknown{"member_of_another_type", [](Behaviour& b) { b.invoke<&Recorder::Op>(1.f); },
                false},
        Unknown{"routine_of_another_type",
                [](Behaviour& b) { b.startRoutine<&Recorder::Wait>(1.f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stripes::test

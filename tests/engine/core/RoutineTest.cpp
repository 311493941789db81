// Resumable routines: waits in game time, owned by their behaviour and ended with it.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

// Something a routine holds across a wait; its release shows the routine was ended.
struct Held {
    // Not owned. The destructor writes through it, so the journal has to outlive the coroutine
    // frame that holds this.
    Journal* journal;
    ~Held() { journal->push_back("held released"); }
};

class Holder : public Behaviour {
  public:
    Journal* journal = nullptr;
    // Held lives in the coroutine frame, so it is released either after "resumed", when the body
    // ends, or when a suspended frame is destroyed. A journal with "held released" but no
    // "resumed" therefore shows a routine ended during its wait.
    Routine hold(float t) {
        Held held{journal};
        co_await seconds(t);
        journal->push_back("resumed");
    }
    // The destroy comes from inside the running body, which must carry on to its next co_await:
    // "destroy asked" has to appear although the owner is already condemned. The zero wait is the
    // point at which the routine has to stop for good.
    Routine destroySelfThenWait() {
        co_await seconds(0.1f);
        world().destroy(object());
        journal->push_back("destroy asked");
        co_await seconds(0.f);
        journal->push_back("resumed after destroy");
    }
    // The co_return is what makes this a coroutine, as the body has no wait in it.
    Routine immediate() {
        journal->push_back("ran to the end");
        co_return;
    }
};

class Routines : public CoreWorld {
  protected:
    // Waking and the first frame may write entries of their own; take() clears them, so a test
    // sees just what its routines write.
    Recorder& awakeRecorder(const std::string& name = "o") {
        Object& o = object(name);
        world.awaken(o);
        frames(1);
        take();
        return rec(o);
    }
    // The journal pointer is set before the object wakes and before a routine can use it.
    Holder& awakeHolder() {
        Object& o = world.create("holder");
        auto& h = o.add<Holder>();
        h.journal = &journal;
        world.awaken(o);
        frames(1);
        return h;
    }
};

struct Wait {
    float seconds;
    float frame;
    int frames;  // the frame on which the routine goes on
};

class RoutineWait : public Routines, public ::testing::WithParamInterface<Wait> {};

TEST_P(RoutineWait, GoesOnAfterItsGameTime) {
    const Wait& w = GetParam();
    Recorder& r = awakeRecorder();
    r.startRoutine(r.Wait(w.seconds));
    EXPECT_THAT(journal, ElementsAre("o.Wait begin")) << "runs at once up to its first wait";
    EXPECT_EQ(r.routineCount(), 1u);
    int frame = 0;
    // The cap turns a wait that does not end into a failed count instead of a hang.
    while (count("o.Wait end") == 0 && frame < 1000) {
        world.frame(w.frame);
        ++frame;
    }
    EXPECT_EQ(frame, w.frames);
    EXPECT_EQ(r.routineCount(), 0u) << "a finished routine is released";
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineWait,
                         ::testing::Values(Wait{0.f, 0.02f, 1}, Wait{0.5f, 0.1f, 5},
                                           Wait{1.f, 0.02f, 50}, Wait{1.f, 1.f / 60.f, 60},
                                           Wait{0.3f, 0.25f, 2}));

TEST_F(Routines, StartedByNameWithItsArgument) {
    Recorder& r = awakeRecorder();
    r.startRoutine("Wait", 0.3f);
    // Frames here last 0.02 s, so 14 of them reach 0.28 s and the 15th reaches 0.3 s.
    frames(14);
    EXPECT_EQ(count("o.Wait end"), 0);
    frames(1);
    EXPECT_EQ(count("o.Wait end"), 1);
}

TEST_F(Routines, EachStartIsOneMoreInstance) {
    Recorder& r = awakeRecorder();
    r.startRoutine("Wait", 0.1f);
    // The first wait is due at frame 5. The other two start after frame 2 and are due at frame 7,
    // so the stops at 2 + 3 and 2 + 3 + 2 frames tell the instances apart.
    frames(2);
    r.startRoutine("Wait", 0.1f);
    r.startRoutine("Wait", 0.1f);
    EXPECT_EQ(r.routineCount(), 3u);
    frames(3);
    EXPECT_EQ(count("o.Wait end"), 1);
    frames(2);
    EXPECT_EQ(count("o.Wait begin"), 3);
    EXPECT_EQ(count("o.Wait end"), 3);
    EXPECT_EQ(r.routineCount(), 0u);
}

TEST_F(Routines, SeveralWaitsInOneRoutine) {
    Recorder& r = awakeRecorder();
    r.startRoutine("Ticks", 0.2f);
    std::vector<int> tickFrames;
    for (int f = 1; f <= 40; ++f) {
        // Scanning from the old size ties a tick to the frame that wrote it.
        const size_t before = journal.size();
        world.frame(0.02f);
        for (size_t i = before; i < journal.size(); ++i) {
            if (journal[i].rfind("o.tick", 0) == 0)
                tickFrames.push_back(f);
        }
    }
    // A wait of 0.2 s takes 10 frames and begins when the one before it ends. Running on to frame
    // 40 would reveal a fourth tick.
    EXPECT_THAT(tickFrames, ElementsAre(10, 20, 30));
}

TEST_F(Routines, FrozenWhileTimeScaleIsZero) {
    Recorder& r = awakeRecorder();
    r.startRoutine("Wait", 0.2f);
    // Five frames use up 0.1 s of the 0.2 s. The thousand frozen frames add nothing, then four
    // more reach 0.18 s and the fifth completes the wait.
    frames(5);
    world.clock().setTimeScale(0.f);
    frames(1000, 0.25f);
    EXPECT_EQ(count("o.Wait end"), 0);
    EXPECT_EQ(r.routineCount(), 1u);
    world.clock().setTimeScale(1.f);
    frames(4);
    EXPECT_EQ(count("o.Wait end"), 0);
    frames(1);
    EXPECT_EQ(count("o.Wait end"), 1);
}

TEST_F(Routines, KeepsGoingWhileItsObjectIsInactive) {
    Recorder& r = awakeRecorder();
    r.startRoutine("Wait", 0.1f);
    r.object().setActive(false);
    frames(6);
    EXPECT_EQ(count("o.Wait end"), 1);
}

// Destroying the owner ends its routines: no resumption, the frame's locals released.
struct Ending {
    const char* name;
    std::function<void(World&, Holder&)> end;
};

class RoutineEnded : public Routines, public ::testing::WithParamInterface<Ending> {};

TEST_P(RoutineEnded, ByItsObjectsDestruction) {
    Holder& h = awakeHolder();
    h.startRoutine(h.hold(0.1f));
    h.startRoutine(h.hold(0.1f));
    // After the ending runs, h may refer to a destroyed object, so the test asks this Ref instead.
    Ref<Holder> ref = h.refAs(&h);
    GetParam().end(world, h);
    // 20 frames are 0.4 s, well past the 0.1 s waits, so a surviving routine would have written
    // "resumed".
    frames(20);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal, ElementsAre("held released", "held released"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineEnded,
    ::testing::Values(Ending{"destroyed", [](World& w, Holder& h) { w.destroy(h.object()); }},
                      Ending{"parent_destroyed",
                             [](World& w, Holder& h) {
                                 // The holder is destroyed through its parent, not by a call on
                                 // its own object.
                                 Object& parent = w.create("parent");
                                 w.awaken(parent);
                                 h.object().setParent(&parent);
                                 w.destroy(parent);
                             }},
                      Ending{"destroyed_on_the_due_frame",
                             [](World& w, Holder& h) {
                                 // 0.08 s of the 0.1 s has passed, so the destruction and the end
                                 // of the waits meet in the next frame, and the destruction has to
                                 // win.
                                 w.frame(0.08f);
                                 w.destroy(h.object());
                                 w.frame(0.02f);  // the waits are due now
                             }},
                      Ending{"scene_unloaded",
                             [](World& w, Holder& h) { w.unloadScene(h.object().scene()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ARoutineThatDestroysItsObjectIsNotResumedAgain) {
    Holder& h = awakeHolder();
    h.startRoutine(h.destroySelfThenWait());
    frames(10);
    EXPECT_THAT(journal, ElementsAre("destroy asked"));
}

TEST_F(Routines, ARoutineThatEndsAtOnceLeavesNothingBehind) {
    Holder& h = awakeHolder();
    h.startRoutine(h.immediate());
    EXPECT_THAT(journal, ElementsAre("ran to the end"));
    EXPECT_EQ(h.routineCount(), 0u);
    // The owner's count alone would not show an entry left in the scheduler.
    EXPECT_EQ(world.scheduler().pending(), 0u);
}

TEST_F(Routines, ARoutineNeverHandedToItsBehaviourIsReleased) {
    // Calling hold runs its body up to the first wait, before startRoutine is involved. That is
    // why a dropped Routine has a Held to release.
    Holder& h = awakeHolder();
    { Routine dropped = h.hold(0.1f); }
    EXPECT_THAT(journal, ElementsAre("held released"));
    // Ten frames pass the 0.1 s at which the dropped wait would have come due on a frame that is
    // gone.
    frames(10);
    EXPECT_THAT(journal, ElementsAre("held released")) << "its pending wait is dropped";
}

TEST_F(Routines, TheWorldEndingWithRoutinesPendingReleasesThem) {
    // A World of its own can be destroyed inside the test while the fixture's journal is still
    // there to be read.
    auto w = std::make_unique<World>();
    Object& o = w->create("o");
    auto& h = o.add<Holder>();
    h.journal = &journal;
    w->awaken(o);
    // Five seconds keep the routine waiting when the world ends after one 0.02 s frame.
    h.startRoutine(h.hold(5.f));
    w->frame(0.02f);
    // From here on o and h dangle; only the journal may be looked at.
    w.reset();
    EXPECT_THAT(journal, ElementsAre("held released"));
}

}  // namespace
}  // namespace stripes::test

// The order of one frame, as World.h writes it down, and the fixed physics step.
#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

// An engine module that writes its part of the frame into the journal.
class RecordingSystem : public System {
  public:
    explicit RecordingSystem(Journal& j, std::string name = "system")
        : journal_(j), name_(std::move(name)) {}
    void beginFrame(World&) override { note("beginFrame"); }
    void fixedStep(World&, float dt) override {
        // The comparison is exact on purpose: a step of another length is written as "fixedStep?",
        // so it shows up as a different entry instead of passing for a normal step.
        note(dt == Clock::kFixedStep ? "fixedStep" : "fixedStep?");
    }
    void lateFrame(World&) override { note("lateFrame"); }
    void render(World&) override { note("render"); }
    void endOfFrame(World&) override { note("endOfFrame"); }

  private:
    void note(const char* step) { journal_.push_back(name_ + "." + step); }
    Journal& journal_;
    std::string name_;
};

// Puts one recording system into the world of the base fixture, sharing its journal, so that
// entries of the system and of the objects land in one list in the order they happened.
class FrameOrder : public CoreWorld {
  protected:
    FrameOrder() : system(journal) { world.addSystem(system, SystemOrder::Physics); }
    // The world belongs to the base class and outlives the system member, so the system has to be
    // taken out here, before it is destroyed.
    ~FrameOrder() override { world.removeSystem(system); }
    RecordingSystem system;
};

TEST_F(FrameOrder, StepsRunInTheDocumentedOrder) {
    Object& actor = object("actor");
    Object& victim = object("victim");
    rec(actor).journalSteps = rec(victim).journalSteps = true;
    world.awaken(actor);
    world.awaken(victim);
    // Drops the create and enable entries written by awaken, so the comparison below starts with
    // the frame itself.
    take();
    // The first frame: new behaviours start before the physics step, so they take it.
    world.frame(0.02f);
    EXPECT_THAT(journal,
                ElementsAre("system.beginFrame", "actor.start", "victim.start", "actor.physics",
                            "victim.physics", "system.fixedStep", "actor.frame", "victim.frame",
                            "system.lateFrame", "system.render", "system.endOfFrame"));
    take();

    Recorder& a = rec(actor);
    a.invoke("Op", 0.04f);
    a.startRoutine("Wait", 0.04f);
    // The victim's frame hook would come next, but the expected list has no "victim.frame": a
    // destroyed object drops out of the running frame at once, while its disable and destroy hooks
    // wait until after render.
    a.actions["frame"] = [&victim](Recorder& self) { self.world().destroy(victim); };
    // The routine runs up to its first wait inside startRoutine, so "actor.Wait begin" is already
    // written and is dropped here; only "Wait end" remains to be seen.
    take();
    // Two fixed steps are owed; the delayed call and the routine are due in this frame.
    world.frame(0.04f);
    EXPECT_THAT(journal, ElementsAre("system.beginFrame", "actor.physics", "victim.physics",
                                     "system.fixedStep", "actor.physics", "victim.physics",
                                     "system.fixedStep", "actor.frame", "actor.Op",
                                     "actor.Wait end", "system.lateFrame", "system.render",
                                     "victim.disable", "victim.destroy", "system.endOfFrame"));
}

// A frame of 0.25 s owes 12 steps of 0.02 s (0.24 s) and makes all three waits due. They run after
// the frame hook by due time, 0.05, 0.1, 0.15, although the routine was started first.
TEST_F(FrameOrder, DueCallsAndResumptionsInterleaveByDueTime) {
    Object& o = object("o");
    rec(o).journalSteps = true;
    world.awaken(o);
    world.frame(0.02f);
    Recorder& r = rec(o);
    r.startRoutine("Wait", 0.1f);
    r.invoke("OpInt", 0.05f, 1);
    r.invoke("OpInt", 0.15f, 2);
    take();
    world.frame(0.25f);
    EXPECT_THAT(of("o"),
                ElementsAre("physics", "physics", "physics", "physics", "physics", "physics",
                            "physics", "physics", "physics", "physics", "physics", "physics",
                            "frame", "OpInt(1)", "Wait end", "OpInt(2)"));
}

TEST_F(FrameOrder, ARemovedSystemIsNoLongerCalled) {
    world.removeSystem(system);
    world.frame(0.02f);
    EXPECT_TRUE(journal.empty());
    // Puts the fixture back as its constructor left it.
    world.addSystem(system, SystemOrder::Physics);
}

// Every step runs the modules by their places, not by the order they were made in; modules of
// one place keep the order they were added in.
TEST_F(FrameOrder, EachStepRunsTheSystemsInTheirNamedOrder) {
    // Camera is made and added first but expected last, so neither order can pass for the named
    // one. The two agents share a place and show the order of adding.
    RecordingSystem camera(journal, "camera"), agents(journal, "agents"),
        animation(journal, "animation"), alsoAgents(journal, "alsoAgents");
    world.addSystem(camera, SystemOrder::Camera);
    world.addSystem(agents, SystemOrder::Agents);
    world.addSystem(alsoAgents, SystemOrder::Agents);
    world.addSystem(animation, SystemOrder::Animation);
    // Takes out the fixture's own system so that the journal holds entries of these four alone.
    // The fixture's destructor removes it again, so removing an absent system has to be harmless.
    world.removeSystem(system);
    world.frame(0.02f);
    std::vector<std::string> late;
    for (const std::string& entry : journal) {
        if (entry.ends_with(".lateFrame"))
            late.push_back(entry);
    }
    EXPECT_THAT(late, ElementsAre("agents.lateFrame", "alsoAgents.lateFrame", "animation.lateFrame",
                                  "camera.lateFrame"));
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 4),
                ElementsAre("agents.beginFrame", "alsoAgents.beginFrame", "animation.beginFrame",
                            "camera.beginFrame"));
    // These systems are locals and the world outlives this function, so they must leave it before
    // they are destroyed.
    for (System* s : std::initializer_list<System*>{&camera, &agents, &alsoAgents, &animation})
        world.removeSystem(*s);
}

// Fixed steps of 0.02 s of game time, with a bounded catch-up after a stall.
struct Steps {
    const char* name;
    std::vector<float> frames;
    float timeScale;
    std::vector<int> steps;  // steps owed by each frame
};

class FixedStep : public FrameOrder, public ::testing::WithParamInterface<Steps> {};

TEST_P(FixedStep, OwesStepsForTheGameTimeThatPassed) {
    const Steps& p = GetParam();
    world.clock().setTimeScale(p.timeScale);
    std::vector<int> steps;
    for (float dt : p.frames) {
        // Emptied before each frame, so the count below belongs to that frame and not to the sum
        // so far.
        take();
        world.frame(dt);
        steps.push_back(count("system.fixedStep"));
        EXPECT_EQ(count("system.fixedStep?"), 0) << "every step is 0.02 s";
    }
    EXPECT_EQ(steps, p.steps);
}

// Time short of a step is carried over: at 1/60 s the first frame owes none (0.0167), the second
// one (0.0333, leaving 0.0133), and six frames owe five steps for 0.1 s. At half speed 0.04 s
// counts as 0.02 s, one step. After a stall of 2 s at normal speed the next frames owe one step
// each, so the excess is not paid back later. In the fast case 0.02 s at scale 4 is 0.08 s, four
// steps, and the fifth comes from time still held over.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStep,
    ::testing::Values(
        Steps{"one_per_physics_frame", {0.02f, 0.02f, 0.02f, 0.02f}, 1.f, {1, 1, 1, 1}},
        Steps{"two_per_double_frame", {0.04f, 0.04f}, 1.f, {2, 2}},
        Steps{"short_frames_add_up", {0.01f, 0.01f, 0.01f, 0.01f}, 1.f, {0, 1, 0, 1}},
        Steps{"sixty_hertz",
              {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
              1.f,
              {0, 1, 1, 1, 1, 1}},
        Steps{"half_speed", {0.04f, 0.04f, 0.02f, 0.02f}, 0.5f, {1, 1, 0, 1}},
        Steps{"paused", {0.02f, 0.25f, 1.f}, 0.f, {0, 0, 0}},
        Steps{"a_stall_is_bounded",
              {2.f, 0.02f, 0.02f},
              1.f,
              {int(Clock::kMaxFrameDelta / Clock::kFixedStep), 1, 1}},
        Steps{"a_fast_stall_is_bounded_too",
              {2.f, 2.f, 0.02f},
              4.f,
              {Clock::kMaxStepsPerFrame, Clock::kMaxStepsPerFrame, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// 3000 frames of 0.02 s must give exactly 3000 steps. 6000 frames of 1/60 s are 100 s, or 5000
// steps; rounding may push the last one across the edge of a frame, hence the tolerance of one.
TEST_F(FrameOrder, NoDriftOverALongRun) {
    for (int i = 0; i < 3000; ++i)
        world.frame(0.02f);
    EXPECT_EQ(count("system.fixedStep"), 3000);
    take();
    for (int i = 0; i < 6000; ++i)
        world.frame(1 / 60.f);
    EXPECT_NEAR(count("system.fixedStep"), 5000, 1);
}

TEST_F(FrameOrder, AStallNeverRunsMoreThanTheBoundOfSteps) {
    for (float stall : {0.3f, 1.f, 2.f, 60.f}) {
        // Just under one step, so the stall begins with time already saved up, which must not lift
        // the count above the bound.
        world.frame(0.019f);  // leave something in the accumulator
        take();
        world.frame(stall);
        EXPECT_LE(count("system.fixedStep"), Clock::kMaxStepsPerFrame) << stall;
    }
}

}  // namespace
}  // namespace stripes::test

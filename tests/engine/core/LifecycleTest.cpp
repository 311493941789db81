// Creation, start, enable and disable: the order every behaviour relies on.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public CoreWorld {};

TEST_F(Lifecycle, EveryObjectIsCreatedBeforeAnyStarts) {
    // Two roots of one scene, built asleep, then woken one after the other.
    Object& hud = object("hud");
    object("button", &hud);
    object("label", &hud);
    Object& level = object("level");
    object("tiger", &level);
    EXPECT_TRUE(journal.empty()) << "nothing runs while the scene is being built";

    world.awaken(hud);
    world.awaken(level);
    frames(2);

    const std::vector<std::string> names{"hud", "button", "label", "level", "tiger"};
    // Start values that any real position replaces: -1 lies before the journal and its size lies
    // just past the last entry. The loop then finds the latest create and the earliest start among
    // all five objects, and comparing those two covers every pair.
    int lastCreate = -1;
    int firstStart = int(journal.size());
    for (auto& n : names) {
        EXPECT_THAT(of(n), ElementsAre("create", "enable", "start", "frame", "frame")) << n;
        lastCreate = std::max(lastCreate, first(n + ".create"));
        firstStart = std::min(firstStart, first(n + ".start"));
    }
    EXPECT_LT(lastCreate, firstStart);
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstPhysicsStep) {
    Object& o = object("o");
    rec(o).journalSteps = true;
    world.awaken(o);
    frames(3, 0.04f);  // two steps owed by every frame
    EXPECT_EQ(count("o.start"), 1);
    EXPECT_LT(first("o.start"), first("o.physics"));
    EXPECT_LT(first("o.start"), first("o.frame"));
    EXPECT_EQ(count("o.frame"), 3);
    // Three frames of 0.04 s cover six steps of 0.02 s; the check asks for no more than four of
    // them, enough to show that steps ran in more than one frame.
    EXPECT_GE(count("o.physics"), 4);
}

// An object that is inactive when its scene wakes is created only when first activated,
// and starts before its own first frame, whenever in the frame it is activated.
struct LateActivation {
    const char* when;
    const char* activator;  // whose hook activates it
    const char* hook;
};

// Runs one scene for several moments of activation. The siblings "early" and "after" are made
// before and after the late object, so it can be activated from either side of its own place in
// the order.
class LateActivationTest : public CoreWorld,
                           public ::testing::WithParamInterface<LateActivation> {};

TEST_P(LateActivationTest, CreatedOnFirstActivationAndStartedBeforeItsFirstFrame) {
    const LateActivation& p = GetParam();
    Object& root = object("root");
    Object& early = object("early", &root);
    Object& late = object("late", &root);
    // Must come before awaken, or the object would be created together with its siblings.
    late.setActive(false);
    Object& after = object("after", &root);
    world.awaken(root);
    frames(2);
    EXPECT_TRUE(of("late").empty()) << "an inactive object is not created";

    // Stays null when the case names no activator; the object is then activated directly, between
    // two frames.
    Recorder* activator = nullptr;
    if (std::string(p.activator) == "early")
        activator = &rec(early);
    if (std::string(p.activator) == "after")
        activator = &rec(after);
    if (activator) {
        // The action runs even for "physics", whose steps are not written down here, because the
        // recorder holds back the entry and not the action. It clears the actions so that the
        // activation happens once; the recorder runs a copy, so clearing the map from inside is
        // allowed.
        activator->actions[p.hook] = [&late](Recorder& self) {
            late.setActive(true);
            self.actions.clear();
        };
        // Unlike the other hooks, Op is not called by the engine on its own, so a call with no
        // delay is scheduled to trigger it.
        if (std::string(p.hook) == "Op")
            activator->invoke("Op", 0.f);
    } else {
        late.setActive(true);
        EXPECT_THAT(of("late"), ElementsAre("create", "enable")) << "created at once";
    }
    frames(3);

    const auto seen = of("late");
    // Stops the test here if entries are missing, since the lines below index the first four.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "create");
    EXPECT_EQ(seen[1], "enable");
    EXPECT_EQ(seen[2], "start");
    EXPECT_EQ(seen[3], "frame");
    EXPECT_EQ(count("late.start"), 1);
    EXPECT_EQ(count("late.create"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LateActivationTest,
    ::testing::Values(LateActivation{"between frames", "", ""},
                      LateActivation{"in the frame of an object before it", "early", "frame"},
                      LateActivation{"in the frame of an object after it", "after", "frame"},
                      LateActivation{"in a physics step", "after", "physics"},
                      LateActivation{"in a delayed call", "early", "Op"}),
    [](const auto& info) {
        std::string n = info.param.when;
        // Test names may not contain spaces, so "in a physics step" becomes "in_a_physics_step".
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Starts come in the order the behaviours were made; one that waits (inactive) keeps no one
// else waiting, one destroyed first never starts, and one made by a start starts before the
// frame's updates.
TEST_F(Lifecycle, StartsKeepTheOrderOfMakingPastThoseThatWaitOrGo) {
    Object& a = object("a");
    Object& g = object("g");
    Object& b = object("b");
    Object& c = object("c");
    Object& d = object("d");
    g.setActive(false);
    b.setActive(false);
    // While the starts are being run, a removes d, which still waits behind it, and c makes e,
    // which joins the same round. The list of waiting behaviours thus shrinks and grows while it
    // is being worked through.
    rec(a).actions["start"] = [&](Recorder&) { world.destroy(d); };
    rec(c).actions["start"] = [&](Recorder&) { object("e", &c); };
    for (Object* o : {&a, &g, &b, &c, &d})
        world.awaken(*o);
    frames(1);
    std::vector<std::string> starts;
    // Keeps "e.frame" beside the starts to show that e, made during this round, also gets its
    // frame in the same frame. Taking the journal empties it, so the counts further down see later
    // starts only.
    for (const std::string& line : take()) {
        if (line.ends_with(".start") || line == "e.frame")
            starts.push_back(line);
    }
    EXPECT_THAT(starts, ElementsAre("a.start", "c.start", "e.start", "e.frame"));
    // Still waiting, in a list that has closed up behind those that started.
    world.destroy(g);
    b.setActive(true);
    Object& f = object("f");
    world.awaken(f);
    frames(2);
    EXPECT_EQ(count("b.start"), 1);
    EXPECT_LT(first("b.start"), first("f.start"));
    // None of those already started may start again, and the two destroyed ones, g and d, may not
    // start at all.
    EXPECT_EQ(count("g.start") + count("d.start") + count("a.start") + count("c.start") +
                  count("e.start"),
              0);
}

TEST_F(Lifecycle, ParentActivationPairsEnableAndDisable) {
    Object& parent = object("parent");
    object("child", &parent);
    Object& off = object("off", &parent);
    off.setActive(false);
    world.awaken(parent);
    frames(1);
    // Drops the first create, enable and start, so the counts below come from the three rounds
    // alone.
    take();

    for (int i = 0; i < 3; ++i) {
        parent.setActive(false);
        // This frame runs with the parent inactive and must add nothing for the child; that is why
        // six frames give "child.frame" three times.
        frames(1);
        parent.setActive(true);
        frames(1);
    }
    EXPECT_EQ(count("parent.disable"), 3);
    EXPECT_EQ(count("child.disable"), 3);
    EXPECT_EQ(count("parent.enable"), 3);
    EXPECT_EQ(count("child.enable"), 3);
    EXPECT_TRUE(of("off").empty()) << "an object inactive by itself stays out of it";
    EXPECT_EQ(count("parent.start") + count("child.start"), 0) << "start runs only once";
    // No frames while inactive: one frame in each active half.
    EXPECT_EQ(count("child.frame"), 3);
}

TEST_F(Lifecycle, ChildHiddenWhileParentIsInactiveStaysHidden) {
    Object& parent = object("parent");
    Object& child = object("child", &parent);
    world.awaken(parent);
    frames(1);
    parent.setActive(false);
    // The child is already disabled through its parent, so this changes its own flag without
    // another disable hook. When the parent returns, that flag keeps the child out, and
    // "parent.enable" is the sole entry.
    child.setActive(false);
    take();
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("parent.enable"));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(child.activeSelf());
}

TEST_F(Lifecycle, DisablingTheComponentPairsItsHooksAndStopsItsFrames) {
    Object& o = object("o");
    world.awaken(o);
    frames(1);
    take();
    rec(o).setEnabled(false);
    // The repeated call changes nothing and must not write a second disable. Enabling later brings
    // no second start either.
    rec(o).setEnabled(false);
    frames(2);
    rec(o).setEnabled(true);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("o.disable", "o.enable", "o.frame"));
}

// Waking the object runs the create hook even with the component disabled; enable and start wait
// until it is enabled.
TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    Object& o = world.create("o");
    Recorder& r = recorder(o, "o");
    r.setEnabled(false);
    world.awaken(o);
    frames(2);
    EXPECT_THAT(journal, ElementsAre("o.create"));
    r.setEnabled(true);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("o.create", "o.enable", "o.start", "o.frame"));
}

// A component added later is created at once when its object is awake and active, and
// otherwise when the object wakes or becomes active.
struct AddedComponent {
    const char* where;
    bool awake;
    bool active;
};

class AddedComponentTest : public CoreWorld,
                           public ::testing::WithParamInterface<AddedComponent> {};

TEST_P(AddedComponentTest, IsCreatedWhenItsObjectIsAwakeAndActive) {
    const AddedComponent& p = GetParam();
    Object& root = world.create("root");
    // Waking comes before setActive, so the case "awake_and_inactive" is an object that was awake
    // and active first and was then switched off.
    if (p.awake)
        world.awaken(root);
    root.setActive(p.active);
    frames(1);

    recorder(root, "added");
    if (p.awake && p.active) {
        EXPECT_THAT(journal, ElementsAre("added.create", "added.enable"));
    } else {
        EXPECT_TRUE(journal.empty());
    }
    frames(1);
    // Brings the remaining cases to awake and active as well. From here all three must agree: one
    // create, one start, and both before the first frame. For the object that was ready from the
    // beginning, the repeated activation must not create anything again.
    if (!p.awake)
        world.awaken(root);
    root.setActive(true);
    frames(1);
    EXPECT_EQ(count("added.create"), 1);
    EXPECT_EQ(count("added.start"), 1);
    EXPECT_LT(first("added.create"), first("added.start"));
    EXPECT_LT(first("added.start"), first("added.frame"));
}

INSTANTIATE_TEST_SUITE_P(Objects, AddedComponentTest,
                         ::testing::Values(AddedComponent{"awake_and_active", true, true},
                                           AddedComponent{"awake_and_inactive", true, false},
                                           AddedComponent{"asleep", false, true}),
                         [](const auto& info) { return std::string(info.param.where); });

TEST_F(Lifecycle, ChildMadeUnderAnAwakeParentIsCreatedAtOnce) {
    Object& parent = object("parent");
    world.awaken(parent);
    frames(1);
    rec(parent).actions["frame"] = [this](Recorder& self) {
        object("spawned", &self.object());
        // Without this the second frame would make another "spawned", and its entries would mix
        // with those of the first.
        self.actions.clear();
    };
    take();
    frames(2);
    // Made during the parent's frame: created at once, started and framed on the next frame.
    EXPECT_EQ(first("spawned.create"), first("parent.frame") + 1);
    EXPECT_THAT(of("spawned"), ElementsAre("create", "enable", "start", "frame"));
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveBehavioursOnly) {
    Object& on = object("on");
    Object& off = object("off");
    world.awaken(on);
    world.awaken(off);
    // Switched off after waking, so this object has been created and enabled before; being
    // inactive now is what keeps the pause from it.
    off.setActive(false);
    take();
    world.applicationPause(true);
    world.applicationPause(false);
    EXPECT_THAT(journal, ElementsAre("on.pause", "on.resume"));
}

}  // namespace
}  // namespace stripes::test

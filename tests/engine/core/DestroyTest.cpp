// Deferred destruction: gone for the existence test at once, torn down at the end of the frame.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreWorld.h"

namespace stripes::test {
namespace {

using ::testing::ElementsAre;

class Destroy : public CoreWorld {
  protected:
    // root "tree" with children "branch" (with child "leaf") and "twig"; and a root "bystander".
    void SetUp() override {
        tree = &object("tree");
        branch = &object("branch", tree);
        leaf = &object("leaf", branch);
        twig = &object("twig", tree);
        bystander = &object("bystander");
        // Only the roots are woken; the children wake with their parent. The frame and take() then
        // leave every object started and the journal empty.
        world.awaken(*tree);
        world.awaken(*bystander);
        frames(1);
        take();
    }
    Object* tree = nullptr;
    Object* branch = nullptr;
    Object* leaf = nullptr;
    Object* twig = nullptr;
    Object* bystander = nullptr;
};

// Two stages are checked: right after the call the handles read as gone while the tree is
// unchanged, and after the frame the hooks have run and the child is out of its parent.
TEST_F(Destroy, TheExistenceTestIsFalseAtOnceAndTheHooksWaitForTheEndOfTheFrame) {
    Ref<Object> branchRef = branch->ref();
    Ref<Object> leafRef = leaf->ref();
    Ref<Recorder> leafRecorder = rec(*leaf).refAs(&rec(*leaf));
    world.destroy(*branch);
    EXPECT_FALSE(branchRef);
    EXPECT_FALSE(leafRef) << "children go with their parent";
    // A handle to a behaviour goes with its object, even when that object was only reached through
    // its destroyed parent.
    EXPECT_FALSE(leafRecorder);
    EXPECT_EQ(branchRef.get(), nullptr);
    EXPECT_TRUE(journal.empty()) << "no hook runs at the call";
    EXPECT_EQ(tree->childCount(), 2u) << "still in place until the end of the frame";

    world.frame(0.02f);
    EXPECT_EQ(tree->childCount(), 1u);
    EXPECT_EQ(tree->child(0), twig);
    EXPECT_THAT(of("branch"), ElementsAre("disable", "destroy"));
    EXPECT_THAT(of("leaf"), ElementsAre("disable", "destroy"));
    // Destruction is the last thing the frame does to behaviours.
    EXPECT_LT(first("twig.frame"), first("branch.disable"));
    EXPECT_LT(first("bystander.frame"), first("leaf.disable"));
}

// The branch gets no frame hook even in the frame that tears it down, while the twig's three lines
// show that the world went on running.
TEST_F(Destroy, ADestroyedObjectGetsNoMoreSteps) {
    world.destroy(*branch);
    frames(3);
    EXPECT_THAT(of("branch"), ElementsAre("disable", "destroy"));
    EXPECT_EQ(count("twig.frame"), 3);
}

// Switching the branch off has already run the disable hooks of branch and leaf, and take()
// dropped those lines. Teardown must not disable them a second time; only the tree, still active,
// gets both hooks.
TEST_F(Destroy, AnInactiveObjectGetsOnlyItsDestroyHook) {
    branch->setActive(false);
    take();
    world.destroy(*tree);
    frames(1);
    EXPECT_THAT(of("branch"), ElementsAre("destroy"));
    EXPECT_THAT(of("leaf"), ElementsAre("destroy"));
    EXPECT_THAT(of("tree"), ElementsAre("disable", "destroy"));
}

TEST_F(Destroy, AnObjectNeverActivatedHasNoHooksToUndo) {
    object("hidden", tree);
    EXPECT_THAT(of("hidden"), ElementsAre("create", "enable")) << "made under an awake parent";
    Object& never = world.create("never", tree);
    // It is switched off before it gets its recorder, since a recorder added to an active object
    // under an awake parent is created at once, as "hidden" shows.
    never.setActive(false);
    recorder(never, "never");
    world.destroy(*tree);
    frames(1);
    EXPECT_THAT(of("hidden"), ElementsAre("create", "enable", "disable", "destroy"));
    EXPECT_TRUE(of("never").empty());
}

TEST_F(Destroy, LookupsNoLongerFindIt) {
    Object& tiger = world.create("tiger");
    // The only Unlisted in this world, so a search by type has nothing else to fall back on once
    // it is destroyed.
    tiger.add<Unlisted>();
    world.awaken(tiger);
    ASSERT_EQ(world.findActive("tiger"), &tiger);
    ASSERT_EQ(world.findActive("leaf"), leaf);
    ASSERT_NE(world.findObjectOfType<Unlisted>(), nullptr);

    world.destroy(tiger);
    world.destroy(*branch);
    EXPECT_EQ(world.findActive("tiger"), nullptr);
    EXPECT_EQ(world.findActive("leaf"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Unlisted>(), nullptr);
    // The same lookups are repeated after the teardown, because they must fail both while the
    // object waits for it and once it is gone.
    frames(1);
    EXPECT_EQ(world.findActive("tiger"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Unlisted>(), nullptr);
    EXPECT_EQ(world.findActive("twig"), twig);
}

TEST_F(Destroy, ObjectOfTypePrefersALiveActiveInstance) {
    tree->setActive(false);
    // Recorders: tree, branch, leaf, twig are inactive now; bystander is the active one.
    EXPECT_EQ(world.findObjectOfType<Recorder>(), &rec(*bystander));
    world.destroy(*bystander);
    EXPECT_EQ(world.findObjectOfType<Recorder>(), &rec(*tree))
        << "an inactive one as a last resort";
}

// Destroying inside a hook, twice, or together with a parent is safe and tears down once.
struct Where {
    const char* name;
    const char* by;    // whose hook does it
    const char* hook;  // which hook
};

class DestroyFromHook : public Destroy, public ::testing::WithParamInterface<Where> {};

TEST_P(DestroyFromHook, TearsDownOnceAndSafely) {
    const Where& w = GetParam();
    Object* by = world.findActive(w.by);
    ASSERT_NE(by, nullptr);
    Object* target = branch;
    // Both objects are destroyed twice from inside the hook. Where the hook belongs to the branch
    // itself, all four calls name the same object.
    rec(*by).actions[w.hook] = [target](Recorder& self) {
        self.world().destroy(*target);
        self.world().destroy(*target);
        self.world().destroy(self.object());
        self.world().destroy(self.object());
    };
    // A hook named "Op" runs only as a delayed call, so it has to be scheduled.
    if (std::string(w.hook) == "Op")
        rec(*by).invoke("Op", 0.f);
    // These two hooks run only when their object is torn down, so that object is destroyed first
    // and the hook's own destroy calls arrive in the middle of the teardown.
    if (std::string(w.hook) == "disable" || std::string(w.hook) == "destroy")
        world.destroy(*by);
    frames(3);
    EXPECT_EQ(count("branch.destroy"), 1);
    EXPECT_EQ(count("leaf.destroy"), 1);
    EXPECT_EQ(count(std::string(w.by) + ".destroy"), 1);
    EXPECT_EQ(world.findActive("branch"), nullptr);
    EXPECT_EQ(world.findActive(w.by), nullptr);
    EXPECT_EQ(count("tree.destroy"), 0);
    // The leaf is not listed, as it always goes with the branch. The object whose hook ran is
    // skipped because it destroyed itself.
    for (std::string other : {"twig", "bystander"}) {
        if (other != w.by) {
            EXPECT_EQ(count(other + ".destroy"), 0) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hooks, DestroyFromHook,
                         ::testing::Values(Where{"its_own_frame", "branch", "frame"},
                                           Where{"a_childs_frame", "leaf", "frame"},
                                           Where{"another_frame", "bystander", "frame"},
                                           Where{"a_physics_step", "twig", "physics"},
                                           Where{"a_delayed_call", "bystander", "Op"},
                                           Where{"another_disable_hook", "bystander", "disable"},
                                           Where{"another_destroy_hook", "twig", "destroy"},
                                           Where{"its_own_destroy_hook", "branch", "destroy"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The leaf is destroyed before its parent and then goes again with the branch and the tree, yet
// each hook runs once. The one root left is the bystander.
TEST_F(Destroy, ParentAndChildInEitherOrderGoOnce) {
    world.destroy(*leaf);
    world.destroy(*branch);
    world.destroy(*twig);
    world.destroy(*tree);
    frames(1);
    EXPECT_EQ(count("leaf.destroy"), 1);
    EXPECT_EQ(count("branch.destroy"), 1);
    EXPECT_EQ(count("tree.destroy"), 1);
    EXPECT_EQ(count("twig.destroy"), 1);
    EXPECT_EQ(world.roots().size(), 1u);
}

// The first frame tears down the twig and, from its hook, the bystander. The debris made there is
// created and enabled at once, then gets its start and its single frame hook in the second.
TEST_F(Destroy, ADestroyHookMayMakeAndDestroyOtherObjects) {
    rec(*twig).actions["destroy"] = [this](Recorder& self) {
        Object& debris = object("debris");
        self.world().awaken(debris);
        self.world().destroy(*bystander);
    };
    world.destroy(*twig);
    frames(2);
    EXPECT_EQ(count("bystander.destroy"), 1) << "in the same frame's destruction";
    EXPECT_THAT(of("debris"), ElementsAre("create", "enable", "start", "frame"));
}

// The branch is only waiting for its teardown here, so it still takes a child. That child must be
// removed with it and never get a frame.
TEST_F(Destroy, AChildMadeUnderADestroyedParentGoesWithIt) {
    world.destroy(*tree);
    Object& late = object("late", branch);
    Ref<Object> lateRef = late.ref();
    frames(2);
    EXPECT_FALSE(lateRef) << "the handle must not outlive the object";
    EXPECT_EQ(count("late.frame"), 0);
}

TEST_F(Destroy, AnObjectMovedUnderADestroyedParentGoesWithIt) {
    world.destroy(*tree);
    Ref<Object> moved = bystander->ref();
    bystander->setParent(branch);
    frames(1);
    EXPECT_FALSE(moved) << "the handle must not outlive the object";
    EXPECT_EQ(count("bystander.destroy"), 1);
    // The bystander was a root until it was moved, so with the tree gone as well no root remains.
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(Destroy, AnAsleepSceneThatIsThrownAwayLeavesNothingBehind) {
    // A scene whose load failed half-way: built, never woken, destroyed.
    Object& broken = object("broken");
    Object& part = object("part", &broken);
    Ref<Object> partRef = part.ref();
    Ref<Object> brokenRef = broken.ref();
    world.destroy(broken);
    EXPECT_FALSE(brokenRef);
    EXPECT_FALSE(partRef);
    // Destroyed but not yet torn down, the broken scene's recorders must already be out of the
    // search.
    EXPECT_EQ(world.findObjectOfType<Recorder>(), &rec(*tree));
    frames(3);
    // Nothing here was ever woken, so no create hook ran and there is no disable or destroy hook
    // to run either.
    EXPECT_TRUE(of("broken").empty());
    EXPECT_TRUE(of("part").empty());
    EXPECT_EQ(world.roots().size(), 2u);
}

TEST_F(Destroy, UnloadingASceneTakesEachOfItsRoots) {
    // New roots belong to the scene that is active when they are made, so a, b and c go into scene
    // 2 while the fixture's objects stay in scene 1.
    world.setActiveScene(2);
    Object& a = object("a");
    Object& b = object("b");  // left asleep
    Object& c = object("c");
    world.awaken(a);
    world.awaken(c);
    world.setActiveScene(1);
    Ref<Object> refs[] = {a.ref(), b.ref(), c.ref()};
    world.unloadScene(2);
    for (auto& r : refs)
        EXPECT_FALSE(r);
    frames(1);
    // Only the woken roots have a destroy hook to count; for b, the handle above is the proof.
    EXPECT_EQ(count("a.destroy"), 1);
    EXPECT_EQ(count("c.destroy"), 1);
    EXPECT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(count("tree.destroy"), 0);
}

TEST_F(Destroy, ObjectsKeptAcrossLoadsSurviveTheUnload) {
    // Keeping any object moves its whole root hierarchy to scene 0, so unloading scene 1 takes the
    // bystander and leaves the tree.
    world.keepAcrossLoads(*leaf);
    EXPECT_EQ(tree->scene(), 0) << "the whole hierarchy of its root is kept";
    world.unloadScene(1);
    frames(1);
    EXPECT_TRUE(tree->ref());
    EXPECT_EQ(count("bystander.destroy"), 1);
    EXPECT_EQ(count("tree.destroy"), 0);
}

}  // namespace
}  // namespace stripes::test

namespace stripes::test {
namespace {

TEST(WorldTeardown, HandlesReadAsGoneAfterTheWorld) {
    // Declared outside the block so that they outlive the world. Nothing is destroyed by hand, so
    // it is the end of the world itself that must make them read as gone.
    Ref<Object> root, child;
    {
        World world;
        Object& r = world.create("r");
        Object& c = world.create("c", &r);
        world.awaken(r);
        root = r.ref();
        child = c.ref();
        EXPECT_TRUE(root && child);
    }
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
}

}  // namespace
}  // namespace stripes::test

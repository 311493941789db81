// The bone hunt: the bones placed, the run's bones added to the lifelong total, the home it
// unlocks, the stats panel and the level's end.
#include <set>

#include "PlayerWorld.h"
#include "game/player/BoneManager.h"

namespace stripes::test {
namespace {

// Level 3 is the bone hunt; the other settings of the scene keep their defaults.
Scene boneHunt() {
    Scene s;
    s.level = 3;
    return s;
}

// Starts a bone-hunt level and picks up `bones` bones.
void hunt(PlayerWorld& w, int bones) {
    w.start();
    // On this level OK only opens the house selection and the tiger stays held. ActiveControls,
    // the panel's button, is what starts play, so both calls are needed, in this order, before
    // bones are picked up.
    w.control->OkButtonObjective();
    w.control->ActiveControls();
    for (int i = 0; i < bones; ++i)
        w.enter(w.thing("Bone", Vec3(float(i), 0.f, 9.f)));
}

// Homes open at totals of 5, 15 and 25, and each limit is tested from both sides: 4 and 5, 14 and
// 15, 24 and 25.
TEST(BoneHunt, TheTotalPicksTheHome) {
    struct Case {
        int total;
        int home;
        const char* line;
        const char* status;
    };
    const char* none = "Not Enough Bones to Unlock Any Home";
    for (Case c : {Case{4, 0, "Not Enough Bones collected", none},
                   Case{5, 1, "Open House No.1", "You have Unlocked House Number 1"},
                   Case{14, 1, "Open House No.1", "You have Unlocked House Number 1"},
                   Case{15, 2, "Open House No.2", "You have Unlocked House Number 2"},
                   Case{24, 2, "Open House No.2", "You have Unlocked House Number 2"},
                   Case{25, 3, "Open House No.3", "You have Unlocked House Number 3"}}) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        PlayerWorld w(boneHunt());
        // The stored total starts two short and the run supplies the other two, as in 3 + 2 = 5. A
        // count that ignored either part would land on the wrong side of a limit.
        w.setPref(PrefKeys::TotalBoneGet, c.total - 2);
        hunt(w, 2);
        w.control->BonesCountStatus();
        EXPECT_EQ(w.pref(PrefKeys::TotalBoneGet), c.total);
        // The default of -1 tells a missing key from a stored 0, which is the value for no home.
        EXPECT_EQ(w.pref(PrefKeys::SetHome, -1), c.home);
        EXPECT_TRUE(w.log.contains(c.line));
        EXPECT_EQ(w.homeStatus->text, c.status);
        for (int h = 0; h < 3; ++h)
            EXPECT_EQ(w.homes[size_t(h)]->activeSelf(), h + 1 == c.home) << "home " << h + 1;
    }
}

// The store outlives both worlds, and the first world is gone before the second is built, so only
// the saved values pass from one run to the next.
TEST(BoneHunt, TwoRunsAddUpAndRaiseTheHome) {
    auto store = PreferencesStore::inMemory();
    {
        PlayerWorld first(boneHunt(), store.get());
        hunt(first, 6);
        first.control->BonesCountStatus();
        EXPECT_TRUE(first.log.contains("Bones Collected  6"));
        EXPECT_TRUE(first.log.contains(" Bones Collected for this level 6"));
        EXPECT_TRUE(first.log.contains("Total Bones Collected after the level 6"));
        EXPECT_EQ(store->getInt(PrefKeys::SetHome), 1);
        EXPECT_EQ(first.homeStatus->text, "You have Unlocked House Number 1");
    }
    PlayerWorld second(boneHunt(), store.get());
    // No bones yet: this only brings the level into play, so the saved home and the reset counter
    // can be checked before anything is collected.
    hunt(second, 0);
    EXPECT_TRUE(second.homes[0]->activeSelf()) << "the home unlocked last time stands";
    EXPECT_EQ(store->getInt(PrefKeys::BoneGet, -1), 0) << "this run starts from 0";
    for (int i = 0; i < 10; ++i)
        second.enter(second.thing("Bone"));
    // Turned away first, so that the identity rotation checked below proves the tiger was really
    // reset.
    second.tiger->transform().setRotation(eulerDegrees(Vec3(0.f, 70.f, 0.f)));
    second.control->BonesCountStatus();

    // The first run left 6, and 6 + 10 = 16 passes the limit of 15, so home 2 replaces home 1
    // instead of standing beside it.
    EXPECT_EQ(store->getInt(PrefKeys::TotalBoneGet), 16);
    EXPECT_EQ(store->getInt(PrefKeys::SetHome), 2);
    EXPECT_FALSE(second.homes[0]->activeSelf());
    EXPECT_TRUE(second.homes[1]->activeSelf());
    EXPECT_FALSE(second.homes[2]->activeSelf());
    // The stats panel, with the tiger put at the home and the camera let go.
    EXPECT_TRUE(second.statsPanel->activeSelf());
    EXPECT_EQ(second.bonesThisRun->text, "10");
    EXPECT_EQ(second.bonesTotal->text, "16");
    EXPECT_EQ(second.homeStatus->text, "You have Unlocked House Number 2");
    EXPECT_EQ(second.tiger->transform().position(), second.houseScene->transform().position());
    EXPECT_EQ(second.tiger->transform().rotation(), identityRotation());
    EXPECT_EQ(second.follow->target(), nullptr);
    EXPECT_FALSE(second.controls->activeSelf());
    EXPECT_FALSE(second.miniMap->activeSelf());
    EXPECT_TRUE(second.time->activeSelf()) << "the time display is not touched";
}

// Four bones fall short of the first limit of 5, so confirming fails the level at once. Six unlock
// home 1, so confirming shows the house and completes the level after a delay.
TEST(BoneHunt, ConfirmingCompletesWithTheHomeOrFails) {
    for (int bones : {4, 6}) {
        SCOPED_TRACE(std::to_string(bones) + " bones");
        PlayerWorld w(boneHunt());
        hunt(w, bones);
        // The count comes before the confirmation because it is what adds up the bones and stores
        // the home.
        w.control->BonesCountStatus();
        w.control->ActiveHouseEndingScenerio();
        if (bones == 4) {
            EXPECT_TRUE(w.log.contains("Restart Game "));
            EXPECT_TRUE(w.failureStarted());
            EXPECT_FALSE(w.houseScene->activeSelf());
            EXPECT_FALSE(w.time->activeSelf()) << "the HUD is hidden";
            EXPECT_EQ(w.pref(PrefKeys::SetHome, -1), 0);
            EXPECT_EQ(w.pref(PrefKeys::TotalBoneGet), 4) << "kept for the next run";
        } else {
            EXPECT_TRUE(w.houseScene->activeSelf());
            // The completion is due 5 s after the confirmation: not yet at 4.9 s, started by 5.04
            // s.
            w.run(4.9f);
            EXPECT_FALSE(w.completionStarted());
            w.run(0.14f);
            EXPECT_TRUE(w.completionStarted());
            EXPECT_FALSE(w.failureStarted());
        }
    }
}

// With 30 bones stored and none picked up, the first count opens home 3. Counting again finds the
// last home already stored and changes only the message; the home stays up and confirming still
// works.
TEST(BoneHunt, ASecondCountOnTheLastHomeSaysAllAreUnlocked) {
    PlayerWorld w(boneHunt());
    w.setPref(PrefKeys::TotalBoneGet, 30);
    hunt(w, 0);
    w.control->BonesCountStatus();
    EXPECT_EQ(w.homeStatus->text, "You have Unlocked House Number 3");
    w.control->BonesCountStatus();
    EXPECT_EQ(w.homeStatus->text, "All Homes Successfully Unlocked Already");
    EXPECT_TRUE(w.homes[2]->activeSelf());
    w.control->ActiveHouseEndingScenerio();
    EXPECT_TRUE(w.houseScene->activeSelf());
}

// A BoneManager over `bones` children, each with a hidden minimap marker.
struct Bones {
    // The children are in place before the manager is added and the holder awakened, so the
    // manager finds a full set. The frame at the end lets its start step run.
    explicit Bones(PlayerWorld& w, int bones) {
        Object& holder = w.world.create("Bones");
        for (int i = 0; i < bones; ++i) {
            Object& bone = w.world.create("Bone" + std::to_string(i), &holder);
            bone.setTag("Bone");
            // Hidden from the outset, so a marker seen later must have been switched on by the
            // manager.
            bone.add<MinimapMarker>().hide();
            children.push_back(&bone);
        }
        manager = &holder.add<BoneManager>();
        w.world.awaken(holder);
        w.world.frame(0.02f);
    }
    // Returns the indexes of the active bones, and along the way checks each marker against its
    // bone: visible on a shown bone, hidden on the others.
    std::set<int> shown() const {
        std::set<int> out;
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i]->activeSelf()) {
                out.insert(int(i));
                EXPECT_TRUE(children[i]->get<MinimapMarker>()->visible()) << "bone " << i;
            } else {
                EXPECT_FALSE(children[i]->get<MinimapMarker>()->visible()) << "bone " << i;
            }
        }
        return out;
    }
    std::vector<Object*> children;
    BoneManager* manager = nullptr;
};

TEST(BonePlacing, TenDistinctBonesAtRandom) {
    std::set<std::set<int>> choices;
    std::set<int> everShown;
    for (int seed = 1; seed <= 6; ++seed) {
        PlayerWorld w(boneHunt());
        // Seeded before the bones are built, because the manager makes its choice while they are
        // being set up.
        w.world.random().seed(std::uint64_t(seed));
        Bones bones(w, 15);
        const std::set<int> shown = bones.shown();
        // With 15 children, exactly 10 active ones means no bone was drawn twice in place of
        // another.
        EXPECT_EQ(shown.size(), 10u);
        EXPECT_EQ(bones.manager->bonechilds.size(), 15u);
        choices.insert(shown);
        everShown.insert(shown.begin(), shown.end());
    }
    EXPECT_GT(choices.size(), 1u) << "a new choice at each load";
    // Depends on the seeds. With even draws one bone is left out of all six choices with a chance
    // of (1/3)^6, or 1 in 729, so a change to the random sequence could in rare cases fail this
    // without a fault in the range.
    EXPECT_EQ(everShown.size(), 15u) << "every bone, the first and the last too, can be drawn";
}

// Ten distinct bones cannot be drawn from six, so the manager shows them all and logs a warning
// with the number it found.
TEST(BonePlacing, FewerThanTenBonesAreAllShownWithAWarning) {
    PlayerWorld w(boneHunt());
    Bones bones(w, 6);
    EXPECT_EQ(bones.shown().size(), 6u);
    EXPECT_TRUE(w.log.containsPart("only 6 bones"));
}

}  // namespace
}  // namespace stripes::test

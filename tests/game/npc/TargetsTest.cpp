// Wandering between navigation targets: the target check, the walk rule, the run rule with
// its class-wide flag, and the distance routine that only acts on layer 22.
#include <set>

#include "NpcProbe.h"
#include "NpcWorld.h"

namespace stripes::test {
namespace {

using Animal = AnimalAIUpdated;
using Human = HumanAI;
using AnimalProbe = NpcAIProbe<Animal>;
using HumanProbe = NpcAIProbe<Human>;

const Vec3 kHere(20.f, 0.f, 20.f);

// The target check runs after the sight rays within a frame and can overrule them. The animal
// starts in Walk and the human in Run, and both end each frame in Idle because both entries of
// their shared target list are inactive.
TEST(Targets, AllInactiveForceIdleUntilOneIsBack) {
    NpcWorld w;
    Object& a = w.target(kHere + Vec3(10.f, 0.f, 0.f), false);
    Object& b = w.target(kHere + Vec3(-10.f, 0.f, 0.f), false);
    Character c = placed(kHere, Animal::Walk);
    c.targets = {&a, &b};
    Animal& animal = w.make<Animal>(c);
    Human& human = w.make<Human>([&] {
        Character h = placed(kHere + Vec3(0.f, 0.f, 12.f), Human::Run);
        h.targets = {&a, &b};
        return h;
    }());
    for (int i = 0; i < 3; ++i) {
        w.frame();
        // Nothing is in sight, so the rays said Walk; the target check has the last word.
        EXPECT_EQ(animal.animalAnimationState, Animal::Idle);
        EXPECT_EQ(human.animalAnimationState, Human::Idle);
    }
    // State and clip are read after the same frame, so Idle stands beside the walk clip: the check
    // rewrites the state without touching the clip that frame has already started.
    EXPECT_EQ(NpcWorld::clipOf(animal), "walk") << "Idle is acted out the next frame";
    // Target a stays inactive, so one active target out of two is enough to let the rays' Walk
    // stand again for both characters.
    b.setActive(true);
    w.frame();
    EXPECT_EQ(animal.animalAnimationState, Animal::Walk);
    EXPECT_EQ(human.animalAnimationState, Human::Walk);
    EXPECT_EQ(AnimalProbe::activeobject(animal), 1);
}

// The target check reads the target's own active flag, not that of its parents. The child is still
// active by its own flag when the group around it is switched off, so the animal goes on walking.
TEST(Targets, AnInactiveParentDoesNotMakeATargetInactive) {
    NpcWorld w;
    Object& group = w.world.create("Targets");
    Object& inside = w.world.create("Target", &group);
    inside.transform().setPosition(kHere + Vec3(10.f, 0.f, 0.f));
    w.world.awaken(group);
    // Switched off before the animal exists, so the animal never has a frame in which the parent
    // was active.
    group.setActive(false);
    Character c = placed(kHere, Animal::Walk);
    c.targets = {&inside};
    Animal& animal = w.make<Animal>(c);
    w.run(0.1f);
    EXPECT_EQ(animal.animalAnimationState, Animal::Walk);
}

// The walk target is let go only while 0 < remaining distance < 4.
TEST(Targets, WalkReleasesTheTargetOnlyWhenNearButNotThere) {
    struct Case {
        float distance;
        bool heldAfterAFrame;
    };
    // Both bounds are exclusive: 4 and 0 keep the target, while 3 and 0.5 let it go. Widening
    // either comparison to include its bound breaks one of these cases.
    for (Case k : {Case{10.f, true}, Case{4.f, true}, Case{3.f, false}, Case{0.5f, false},
                   Case{0.f, true}}) {
        SCOPED_TRACE(k.distance);
        NpcWorld w;
        Character c = placed(kHere, Animal::Walk);
        c.targets = {&w.target(kHere + Vec3(k.distance, 0.f, 0.f))};
        Animal& animal = w.make<Animal>(c);
        w.frame();
        EXPECT_EQ(AnimalProbe::walktarget(animal), k.heldAfterAFrame);
        // The destination is the same whether or not the target was let go. Releasing only clears
        // the flag, and the agent keeps the path it was given.
        EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(animal).destination()),
                  NpcWorld::ground(kHere + Vec3(k.distance, 0.f, 0.f)));
    }
}

// A walking animal draws one target per frame. A draw that lands on the inactive one sets neither
// the flag nor a destination, so the next frame draws again until the active one comes up.
TEST(Targets, WalkPicksOnlyActiveTargetsAndTriesAgainNextFrame) {
    NpcWorld w;
    Object& off = w.target(kHere + Vec3(10.f, 0.f, 0.f), false);
    // The distance of 15 matters: a target nearer than 4 would be let go within the frame that
    // picked it, and the loop below would count that as a miss.
    Object& on = w.target(kHere + Vec3(0.f, 0.f, 15.f));
    Character c = placed(kHere, Animal::Walk);
    c.targets = {&off, &on};
    Animal& animal = w.make<Animal>(c);
    int misses = 0;
    // The limit of 30 frames keeps the loop finite if no draw ever succeeds. The assertion after
    // the loop then reports that case.
    for (int i = 0; i < 30 && !AnimalProbe::walktarget(animal); ++i) {
        w.frame();
        if (!AnimalProbe::walktarget(animal)) {
            ++misses;
            EXPECT_FALSE(NpcWorld::agentOf(animal).hasPath()) << "no destination on a miss";
        }
    }
    // This relies on the seed. If the number or order of random draws before this point changes,
    // the first draw may hit the active target and leave no miss to count.
    EXPECT_GT(misses, 0) << "the seeded draws should miss at least once";
    ASSERT_TRUE(AnimalProbe::walktarget(animal));
    EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(animal).destination()),
              NpcWorld::ground(on.transform().position()));
}

// Run stays Run only while something that is not the tiger is in sight; a tree does that.
TEST(Targets, RunSetsTheClassWideFlagOfItsOwnClassOnly) {
    // The flag is a static member held separately by the animal and the human class. One running
    // animal sets it for all animals, including the walker, while the human class stays unset
    // until a human runs.
    NpcWorld w;
    w.tree(kHere + Vec3(0.f, 1.f, 5.f));
    Animal& runner = w.make<Animal>(placed(kHere, Animal::Run));
    Animal& walker = w.make<Animal>(placed(kHere + Vec3(-15.f, 0.f, 0.f), Animal::Walk));
    // The human stands 15 behind the runner on the same forward axis, beyond the 10 units of a
    // sight ray, so neither sees the other and the human stays in Walk.
    Human& human = w.make<Human>(placed(kHere + Vec3(0.f, 0.f, -15.f), Human::Walk));
    w.frame();
    EXPECT_TRUE(Animal::targetGotAndmovetoward);
    EXPECT_FALSE(Human::targetGotAndmovetoward);
    EXPECT_TRUE(w.log.contains("0")) << "the drawn target index";
    EXPECT_EQ(NpcWorld::sourceOf(runner).oneShotCount(), 1);
    EXPECT_EQ(NpcWorld::clipOf(runner), "run");

    // From now on every animal re-aims at its own target each frame, wherever it went.
    Object& walkerTarget = *walker.animalTargetForNevMesh[0];
    Object& humanTarget = *human.animalTargetForNevMesh[0];
    // Taken before the targets move, so the check below can tell an agent that kept its old
    // destination from one that followed its target by 6 units.
    const Vec3 humanAimed = NpcWorld::agentOf(human).destination();
    walkerTarget.transform().setPosition(walkerTarget.transform().position() + Vec3(0, 0, 6));
    humanTarget.transform().setPosition(humanTarget.transform().position() + Vec3(0, 0, 6));
    w.frame();
    // The walker never ran itself. It follows its moved target only because the runner set the
    // flag that both share.
    EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(walker).destination()),
              NpcWorld::ground(walkerTarget.transform().position()));
    EXPECT_EQ(NpcWorld::agentOf(human).destination(), humanAimed) << "humans keep their own";

    HumanAI& runningHuman = w.make<Human>([&] {
        Character h = placed(kHere + Vec3(15.f, 0.f, 0.f), Human::Run);
        return h;
    }());
    // Placed before the human's first frame. Without something in sight the rays would turn its
    // Run into Walk, and the human flag would stay unset.
    w.tree(kHere + Vec3(15.f, 1.f, 5.f));
    w.frame();
    EXPECT_TRUE(Human::targetGotAndmovetoward);
    EXPECT_EQ(runningHuman.animalAnimationState, Human::Run);
}

// A run draw that lands on an inactive target writes the index and then the active state to the
// log, and goes no further. With a single target the index can only be 0.
TEST(Targets, RunOnAnInactiveTargetLogsAndLeavesTheFlag) {
    NpcWorld w;
    w.tree(kHere + Vec3(0.f, 1.f, 5.f));
    Object& off = w.target(kHere + Vec3(10.f, 0.f, 0.f), false);
    Character c = placed(kHere, Animal::Run);
    c.targets = {&off};
    w.make<Animal>(c);
    w.frame();
    EXPECT_FALSE(Animal::targetGotAndmovetoward);
    const auto texts = w.log.texts();
    // Guards the iterator arithmetic below, since stepping back two entries from the end of a
    // shorter list would be undefined. Only the last two lines are compared, so earlier ones do
    // not matter.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"0", "False"}));
}

// Each Run frame starts another routine without looking for one already waiting. At 0.02 s a
// frame, 0.2 s makes 10 frames, and as each routine waits 1 s, all ten are still pending at the
// end.
TEST(Targets, RunStartsOneRoutinePerFrameOnceTheFlagIsSet) {
    NpcWorld w;
    Animal::targetGotAndmovetoward = true;
    w.tree(kHere + Vec3(0.f, 1.f, 5.f));
    Animal& animal = w.make<Animal>(placed(kHere, Animal::Run));
    w.run(0.2f);
    EXPECT_EQ(animal.routineCount(), 10u);
    EXPECT_EQ(NpcWorld::sourceOf(animal).oneShotCount(), 10) << "a run sound every frame";
}

// 1 s after each Run frame, on layer 22 only: the near sound when 1 < remaining < 5, then Run.
TEST(Targets, TheDistanceRoutineActsOnLayer22Only) {
    struct Case {
        int layer;
        float distance;
        bool nearSound;
        bool backToRun;
    };
    // Distances 1 and 5 are silent while 1.5 and 4.5 sound, so both bounds are exclusive. On layer
    // 22 the return to Run does not depend on the distance; on layer 0 neither effect happens.
    for (Case k :
         {Case{22, 3.f, true, true}, Case{22, 8.f, false, true}, Case{22, 1.f, false, true},
          Case{22, 1.5f, true, true}, Case{22, 4.5f, true, true}, Case{22, 5.f, false, true},
          Case{0, 3.f, false, false}}) {
        SCOPED_TRACE("layer " + std::to_string(k.layer) + ", " + std::to_string(k.distance));
        NpcWorld w;
        Animal::targetGotAndmovetoward = true;
        w.tree(kHere + Vec3(0.f, 1.f, 5.f));
        Character c = placed(kHere, Animal::Run);
        c.layer = k.layer;
        c.targets = {&w.target(kHere + Vec3(k.distance, 0.f, 0.f))};
        Animal& animal = w.make<Animal>(c);
        // Exactly one Run frame, so exactly one routine is waiting when the hit takes the animal
        // out of Run. Any change seen later comes from that routine alone.
        w.frame();
        animal.AttackedByPlayer();  // a hit reaction: None, and no more routines
        // The routine starts in the first frame and waits 1 s. After 0.02 + 0.9 = 0.92 s it has
        // done nothing yet; the further 0.2 s leads to 1.12 s, past its end.
        w.run(0.9f);
        EXPECT_FALSE(NpcWorld::sourceOf(animal).isPlaying());
        EXPECT_EQ(animal.animalAnimationState, Animal::None);
        w.run(0.2f);
        EXPECT_EQ(NpcWorld::sourceOf(animal).isPlaying(), k.nearSound);
        EXPECT_EQ(animal.animalAnimationState, k.backToRun ? Animal::Run : Animal::None);
    }
}

// The routine is already waiting when the character dies, so it has to check for death when it
// wakes. Layer 22 at distance 3 is the combination that otherwise plays the near sound and
// restores Run.
TEST(Targets, ARoutineOfADeadCharacterDoesNothing) {
    NpcWorld w;
    Human::targetGotAndmovetoward = true;
    w.tree(kHere + Vec3(0.f, 1.f, 5.f));
    Character c = placed(kHere, Human::Run);
    c.layer = 22;
    c.targets = {&w.target(kHere + Vec3(3.f, 0.f, 0.f))};
    Human& human = w.make<Human>(c);
    w.frame();
    NpcWorld::kill(human);  // the agent is disabled
    // Longer than the 1 s wait, so the routine has had its turn before the checks.
    w.run(1.2f);
    EXPECT_EQ(human.animalAnimationState, Human::None);
    EXPECT_FALSE(NpcWorld::sourceOf(human).isPlaying());
}

// What one step of each state acts out, on its own: Idle halts, JumpAttack leaps only while
// the chosen target is active, roar roars with the first sound.
TEST(Targets, EachStateActsOutItsClipAndSound) {
    struct Case {
        const char* what;
        int state;
        bool targetActive;
        const char* clip;  // "" for none played
        int oneShots;
        bool stopped;
    };
    const Case cases[] = {
        {"idle", Animal::Idle, true, "idle", 0, true},
        {"jump at an active target", Animal::JumpAttack, true, "jump", 0, false},
        {"no jump at an inactive target", Animal::JumpAttack, false, "", 0, false},
        {"roar", Animal::roar, true, "roar", 1, false},
        {"none", Animal::None, true, "", 0, false},
        {"hit", Animal::Hit, true, "", 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        NpcWorld w;
        w.tree(kHere + Vec3(0.f, 1.f, 5.f));  // something in sight keeps the state as set
        Object& target = w.target(kHere + Vec3(10.f, 0.f, 0.f), k.targetActive);
        Character c = placed(kHere, Animal::None);
        c.targets = {&target};
        Animal& animal = w.make<Animal>(c);
        animal.animationSounds[1] = nullptr;  // a one-shot of any other sound would not count
        animal.animationSounds[2] = nullptr;
        w.frame();
        // Called directly, so clip, sound and halt come from this one step. The frame before it
        // only gets the start step done, with a state that plays nothing.
        AnimalProbe::Randomization(animal, static_cast<Animal::AnimalAnimationState>(k.state));
        EXPECT_EQ(NpcWorld::clipOf(animal), k.clip);
        EXPECT_EQ(NpcWorld::sourceOf(animal).oneShotCount(), k.oneShots);
        EXPECT_EQ(NpcWorld::agentOf(animal).isStopped(), k.stopped);
    }
}

TEST(Targets, TheCallerlessHelpersStayWithinTheTargets) {
    NpcWorld w;
    Object& a = w.target(kHere + Vec3(10.f, 0.f, 0.f));
    Object& b = w.target(kHere + Vec3(0.f, 0.f, 10.f));
    w.tree(kHere + Vec3(0.f, 1.f, 5.f));  // Idle stays Idle, and steers nowhere
    Character c = placed(kHere, Animal::Idle);
    c.targets = {&a, &b};
    Animal& animal = w.make<Animal>(c);
    w.frame();
    ASSERT_FALSE(NpcWorld::agentOf(animal).hasPath());
    // Without the class-wide flag a draw of 0 steers nowhere: only target 1 is ever aimed at,
    // and a last draw of 1 leaves it the destination.
    std::set<int> states;
    bool aimedAtB = false;
    // Forty rounds give the seeded draws room to produce both targets and all seven states. The
    // set comparison below fails on a missing state as well as on one outside 0 to 6.
    for (int i = 0; i < 40; ++i) {
        AnimalProbe::getNavMeshTarget(animal);
        const int r = AnimalProbe::r(animal);
        EXPECT_TRUE(r == 0 || r == 1);
        NavAgent& agent = NpcWorld::agentOf(animal);
        // A draw of 1 must leave a path. A draw of 0 may still find one, left over from an earlier
        // draw of 1.
        EXPECT_TRUE(r == 0 || agent.hasPath());
        if (agent.hasPath()) {
            EXPECT_EQ(NpcWorld::ground(agent.destination()),
                      NpcWorld::ground(b.transform().position()));
        }
        aimedAtB = aimedAtB || r == 1;
        states.insert(AnimalProbe::randomState(animal));
    }
    EXPECT_TRUE(aimedAtB);
    EXPECT_EQ(states, (std::set<int>{0, 1, 2, 3, 4, 5, 6})) << "every state, and no other";

    // With the flag, a draw of 0 heads for target 0.
    w.tree(kHere + Vec3(0.f, 1.f, -7.f));
    // This animal stands at z = 8 and the new tree at z = 13, 5 units ahead, so it stays Idle and
    // gets no path of its own. Its single target makes every draw 0.
    Character one = placed(kHere + Vec3(0.f, 0.f, -12.f), Animal::Idle);
    one.targets = {&a};
    Animal& single = w.make<Animal>(one);
    w.frame();
    ASSERT_FALSE(NpcWorld::agentOf(single).hasPath());
    // Set only after the frame. With the flag already set, the animal would re-aim during that
    // frame, and the path could not be credited to the call below.
    Animal::targetGotAndmovetoward = true;
    AnimalProbe::getNavMeshTarget(single);
    EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(single).destination()),
              NpcWorld::ground(a.transform().position()));
}

}  // namespace
}  // namespace stripes::test

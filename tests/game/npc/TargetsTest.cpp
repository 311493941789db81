// Wandering between navigation targets: the target check, the walk rule, the run rule with
// its class-wide flag, and the distance routine that only acts on layer 22.
#include "NpcProbe.h"
#include "NpcWorld.h"

namespace stripes::test {
namespace {

using Animal = AnimalAIUpdated;
using Human = HumanAI;
using AnimalProbe = NpcAIProbe<Animal>;
using HumanProbe = NpcAIProbe<Human>;

const Vec3 kHere(20.f, 0.f, 20.f);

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
    EXPECT_EQ(NpcWorld::clipOf(animal), "walk") << "Idle is acted out the next frame";
    b.setActive(true);
    w.frame();
    EXPECT_EQ(animal.animalAnimationState, Animal::Walk);
    EXPECT_EQ(human.animalAnimationState, Human::Walk);
    EXPECT_EQ(AnimalProbe::activeobject(animal), 1);
}

TEST(Targets, AnInactiveParentDoesNotMakeATargetInactive) {
    NpcWorld w;
    Object& group = w.world.create("Targets");
    Object& inside = w.world.create("Target", &group);
    inside.transform().setPosition(kHere + Vec3(10.f, 0.f, 0.f));
    w.world.awaken(group);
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
    for (Case k : {Case{10.f, true}, Case{4.f, true}, Case{3.f, false}, Case{0.5f, false},
                   Case{0.f, true}}) {
        SCOPED_TRACE(k.distance);
        NpcWorld w;
        Character c = placed(kHere, Animal::Walk);
        c.targets = {&w.target(kHere + Vec3(k.distance, 0.f, 0.f))};
        Animal& animal = w.make<Animal>(c);
        w.frame();
        EXPECT_EQ(AnimalProbe::walktarget(animal), k.heldAfterAFrame);
        EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(animal).destination()),
                  NpcWorld::ground(kHere + Vec3(k.distance, 0.f, 0.f)));
    }
}

TEST(Targets, WalkPicksOnlyActiveTargetsAndTriesAgainNextFrame) {
    NpcWorld w;
    Object& off = w.target(kHere + Vec3(10.f, 0.f, 0.f), false);
    Object& on = w.target(kHere + Vec3(0.f, 0.f, 15.f));
    Character c = placed(kHere, Animal::Walk);
    c.targets = {&off, &on};
    Animal& animal = w.make<Animal>(c);
    int misses = 0;
    for (int i = 0; i < 30 && !AnimalProbe::walktarget(animal); ++i) {
        w.frame();
        if (!AnimalProbe::walktarget(animal)) {
            ++misses;
            EXPECT_FALSE(NpcWorld::agentOf(animal).hasPath()) << "no destination on a miss";
        }
    }
    EXPECT_GT(misses, 0) << "the seeded draws should miss at least once";
    ASSERT_TRUE(AnimalProbe::walktarget(animal));
    EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(animal).destination()),
              NpcWorld::ground(on.transform().position()));
}

// Run stays Run only while something that is not the tiger is in sight; a tree does that.
TEST(Targets, RunSetsTheClassWideFlagOfItsOwnClassOnly) {
    NpcWorld w;
    w.tree(kHere + Vec3(0.f, 1.f, 5.f));
    Animal& runner = w.make<Animal>(placed(kHere, Animal::Run));
    Animal& walker = w.make<Animal>(placed(kHere + Vec3(-15.f, 0.f, 0.f), Animal::Walk));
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
    const Vec3 humanAimed = NpcWorld::agentOf(human).destination();
    walkerTarget.transform().setPosition(walkerTarget.transform().position() + Vec3(0, 0, 6));
    humanTarget.transform().setPosition(humanTarget.transform().position() + Vec3(0, 0, 6));
    w.frame();
    EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(walker).destination()),
              NpcWorld::ground(walkerTarget.transform().position()));
    EXPECT_EQ(NpcWorld::agentOf(human).destination(), humanAimed) << "humans keep their own";

    HumanAI& runningHuman = w.make<Human>([&] {
        Character h = placed(kHere + Vec3(15.f, 0.f, 0.f), Human::Run);
        return h;
    }());
    w.tree(kHere + Vec3(15.f, 1.f, 5.f));
    w.frame();
    EXPECT_TRUE(Human::targetGotAndmovetoward);
    EXPECT_EQ(runningHuman.animalAnimationState, Human::Run);
}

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
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"0", "False"}));
}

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
    for (Case k : {Case{22, 3.f, true, true}, Case{22, 8.f, false, true},
                   Case{22, 1.f, false, true}, Case{0, 3.f, false, false}}) {
        SCOPED_TRACE("layer " + std::to_string(k.layer) + ", " + std::to_string(k.distance));
        NpcWorld w;
        Animal::targetGotAndmovetoward = true;
        w.tree(kHere + Vec3(0.f, 1.f, 5.f));
        Character c = placed(kHere, Animal::Run);
        c.layer = k.layer;
        c.targets = {&w.target(kHere + Vec3(k.distance, 0.f, 0.f))};
        Animal& animal = w.make<Animal>(c);
        w.frame();
        animal.AttackedByPlayer();  // a hit reaction: None, and no more routines
        w.run(0.9f);
        EXPECT_FALSE(NpcWorld::sourceOf(animal).isPlaying());
        EXPECT_EQ(animal.animalAnimationState, Animal::None);
        w.run(0.2f);
        EXPECT_EQ(NpcWorld::sourceOf(animal).isPlaying(), k.nearSound);
        EXPECT_EQ(animal.animalAnimationState, k.backToRun ? Animal::Run : Animal::None);
    }
}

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
    w.run(1.2f);
    EXPECT_EQ(human.animalAnimationState, Human::None);
    EXPECT_FALSE(NpcWorld::sourceOf(human).isPlaying());
}

TEST(Targets, TheCallerlessHelpersStayWithinTheTargets) {
    NpcWorld w;
    Object& a = w.target(kHere + Vec3(10.f, 0.f, 0.f));
    Object& b = w.target(kHere + Vec3(0.f, 0.f, 10.f));
    Character c = placed(kHere, Animal::Idle);
    c.targets = {&a, &b};
    Animal& animal = w.make<Animal>(c);
    w.frame();
    for (int i = 0; i < 20; ++i) {
        AnimalProbe::getNavMeshTarget(animal);
        EXPECT_TRUE(AnimalProbe::r(animal) == 0 || AnimalProbe::r(animal) == 1);
        const int s = AnimalProbe::randomState(animal);
        EXPECT_TRUE(s >= Animal::Idle && s <= Animal::roar);
    }
}

}  // namespace
}  // namespace stripes::test

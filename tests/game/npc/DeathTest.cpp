// Hits and death: the hit reaction, death on the second hit, the kill rule of each level with
// the kill counter that animals and humans share, the meat drop and the body's removal.
#include "NpcProbe.h"
#include "NpcWorld.h"

#include "engine/render/ModelRenderer.h"

namespace stripes::test {
namespace {

using Animal = AnimalAIUpdated;
using Human = HumanAI;

const Vec3 kHere(20.f, 0.f, 20.f);

// The last n log lines, or all of them when there are fewer; without the min the start would lie
// before the beginning of the list.
std::vector<std::string> tail(const LogCapture& log, size_t n) {
    auto texts = log.texts();
    return std::vector<std::string>(texts.end() - long(std::min(n, texts.size())), texts.end());
}

TEST(Death, AnAnimalFlinchesAtTheFirstHitAndDiesAtTheSecond) {
    NpcWorld w;
    w.setLevel(3);
    Animal& animal = w.make<Animal>(placed(kHere, Animal::Walk));
    w.frame();
    // Start-up lines are dropped here because the log is compared whole below, where one extra or
    // reordered line fails the test.
    w.log.clear();
    animal.AttackedByPlayer();
    EXPECT_EQ(w.log.texts(),
              (std::vector<std::string>{"1", "Dead or alive   False", "Get Hit hit", "hit"}));
    EXPECT_EQ(NpcWorld::clipOf(animal), "hit");
    // The hit resets the state to None, and the counter stays at 0 until the animal dies.
    EXPECT_EQ(animal.animalAnimationState, Animal::None);
    EXPECT_FALSE(animal.animaldead);
    EXPECT_EQ(GameConstant::animaldeadcounter, 0);

    w.log.clear();
    const Vec3 before = animal.object().transform().position();
    animal.AttackedByPlayer();
    EXPECT_EQ(w.log.texts(),
              (std::vector<std::string>{"2", "Dead or alive   True", "Dead Anim Is playing death",
                                        "Current Level :: 3Animal dead Counter 1", "dead"}));
    EXPECT_EQ(NpcWorld::clipOf(animal), "death");
    EXPECT_TRUE(animal.animaldead);
    // With the agent off and the body kinematic, neither navigation nor physics moves the dead
    // animal, so its position must match exactly.
    EXPECT_FALSE(NpcWorld::agentOf(animal).enabled());
    EXPECT_EQ(GameConstant::animaldeadcounter, 1);
    // The animal was made with the tag "Enemy"; death takes it away, so a search by that tag no
    // longer finds the body.
    EXPECT_EQ(animal.object().tag(), "Untagged");
    EXPECT_TRUE(animal.object().get<RigidBody>()->isKinematic());
    EXPECT_EQ(animal.object().transform().position(), before);
}

// The flinch is seen: the hit clip plays out although the animal walks on at once, and its
// body flashes for a moment.
TEST(Death, TheHitReactionPlaysOutWithAShortFlash) {
    NpcWorld w;
    w.setLevel(3);
    Character c = placed(kHere, Animal::Walk);
    // The default animal has no model, so one is added before it wakes to give the flash a tint to
    // change.
    c.edit = [](Object& o) { o.add<ModelRenderer>().model = "deer"; };
    Animal& animal = w.make<Animal>(c);
    w.frame();
    const ModelRenderer& look = *animal.object().get<ModelRenderer>();
    // A copy taken before the hit, as the reference above follows the tint while it changes.
    const Color rest = look.tint;
    animal.AttackedByPlayer();
    w.run(0.1f);
    EXPECT_EQ(NpcWorld::clipOf(animal), "hit") << "still flinching, though it walks again";
    EXPECT_NE(look.tint, rest) << "the flash";
    // Now 0.3 seconds after the hit: the flash is over but the clip still plays. At 0.6 seconds
    // the walk clip is back, so the two effects end separately.
    w.run(0.2f);
    EXPECT_EQ(look.tint, rest);
    EXPECT_EQ(NpcWorld::clipOf(animal), "hit");
    w.run(0.3f);
    EXPECT_EQ(NpcWorld::clipOf(animal), "walk") << "then back to walking";
}

TEST(Death, AHumanFlinchesSilentlyAndSinksWhenItDies) {
    NpcWorld w;
    w.setLevel(3);
    Human& human = w.make<Human>(placed(kHere, Human::Walk));
    w.frame();
    w.log.clear();
    human.AttackedByPlayer();
    EXPECT_EQ(w.log.texts(), (std::vector<std::string>{"1", "Dead or alive   False", "hit"}));
    EXPECT_EQ(NpcWorld::clipOf(human), "h_hit");
    EXPECT_EQ(human.animalAnimationState, Human::None);

    w.log.clear();
    const Vec3 before = human.object().transform().position();
    human.AttackedByPlayer();
    EXPECT_EQ(w.log.texts(),
              (std::vector<std::string>{"2", "Dead or alive   True", "Dead Anim Is playing h_run",
                                        "Counter 1", "dead"}));
    EXPECT_EQ(NpcWorld::clipOf(human), "h_run");
    EXPECT_TRUE(human.animaldead);
    EXPECT_FALSE(NpcWorld::agentOf(human).enabled());
    EXPECT_EQ(GameConstant::animaldeadcounter, 1);
    EXPECT_EQ(human.object().tag(), "Untagged");
    // A dead human is lowered by 2.5 units, unlike an animal, which stays where it fell.
    EXPECT_EQ(human.object().transform().position(), before - Vec3(0.f, 2.5f, 0.f));
}

TEST(Death, AThirdHitIsAnotherHitReaction) {
    NpcWorld w;
    Animal& animal = w.make<Animal>(placed(kHere, Animal::Walk));
    w.frame();
    NpcWorld::kill(animal);
    w.log.clear();
    animal.AttackedByPlayer();
    // Just the last line is compared. The unchanged counter is the main point: hitting a dead body
    // must not count as a second kill.
    EXPECT_EQ(tail(w.log, 1), (std::vector<std::string>{"hit"}));
    EXPECT_EQ(GameConstant::animaldeadcounter, 1);
}

// The kill rule: which deaths, in which order, end the level on which level. 'A' is an animal,
// 'H' a human; all die in one frame, in the order given.
TEST(Death, TheKillRuleByLevelAndCounter) {
    struct Case {
        int level;
        const char* deaths;
        int gameEnds;
    };
    // Both kinds raise the counter, but the kind that dies decides whether the level ends. Animals
    // end level 1 from a count of 2 and levels 6 and 9 from 3; humans end level 5 from 2 and level
    // 8 from 3. On level 1, "HA" ends it because the animal brings the count to 2, while "AH" does
    // not because a human does. "AAA" ends it twice, at 2 and at 3.
    const Case cases[] = {
        {1, "A", 0},   {1, "AA", 1},  {1, "AAA", 2},  {1, "HA", 1},   {1, "AH", 0},  {6, "AA", 0},
        {6, "AAA", 1}, {9, "AA", 0},  {9, "AAA", 1},  {9, "HHA", 1},  {5, "H", 0},   {5, "HH", 1},
        {5, "AH", 1},  {5, "HA", 0},  {8, "HH", 0},   {8, "HHH", 1},  {8, "AAH", 1}, {8, "HHA", 0},
        {3, "AAA", 0}, {4, "AAH", 0}, {0, "AAHH", 0}, {10, "AAA", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", deaths " + c.deaths);
        NpcWorld w;
        w.setLevel(c.level);
        w.levelFlow();
        std::vector<Component*> victims;
        float x = 4.f;
        // Victims stand 8 units apart along x, so the bodies do not overlap: four of them stand at
        // 4, 12, 20 and 28.
        for (const char* d = c.deaths; *d; ++d, x += 8.f) {
            const Vec3 at(x, 0.f, 20.f);
            victims.push_back(*d == 'A' ? static_cast<Component*>(&w.make<Animal>(placed(at, 1)))
                                        : static_cast<Component*>(&w.make<Human>(placed(at, 1))));
        }
        w.frame();  // the level starts: the kill counter is 0
        for (Component* v : victims) {
            // kill is a template that needs the concrete type, so the stored base pointer is
            // turned back into an animal or a human.
            if (auto* a = dynamic_cast<Animal*>(v))
                NpcWorld::kill(*a);
            else
                NpcWorld::kill(*static_cast<Human*>(v));
        }
        // Long enough for both delayed steps after a death: the level's end at about 2.5 seconds
        // and the removal of the body at about 3.
        w.run(3.1f);
        EXPECT_EQ(w.log.count("Game End Calling"), c.gameEnds);
        EXPECT_EQ(w.completeImage->enabled(), c.gameEnds > 0) << "the completion sequence";
        EXPECT_EQ(w.controls->activeSelf(), c.gameEnds == 0) << "the controls are hidden";
        EXPECT_EQ(w.objectsNamed("Animal") + w.objectsNamed("Human"), 0) << "all removed";
    }
}

TEST(Death, TheLevelEndsHalfASecondBeforeTheBodyGoes) {
    NpcWorld w;
    w.setLevel(1);
    w.levelFlow();
    Animal& first = w.make<Animal>(placed(kHere, Animal::Walk));
    Animal& second = w.make<Animal>(placed(kHere + Vec3(8.f, 0.f, 0.f), Animal::Walk));
    w.frame();
    NpcWorld::kill(first);
    w.run(1.f);
    // The reference turns empty once the object is gone, so it can be tested after the removal,
    // when the plain C++ reference could not be used.
    Ref<Object> body = second.objectRef();
    NpcWorld::kill(second);
    // By now the first animal has been dead for 3.4 seconds without ending the level, because its
    // death made the count just 1. The second death starts its own delay, which ends between 2.4
    // and 2.6 seconds.
    w.run(2.4f);
    EXPECT_EQ(w.log.count("Game End Calling"), 0);
    EXPECT_FALSE(w.completeImage->enabled());
    w.run(0.2f);
    EXPECT_EQ(w.log.count("Game End Calling"), 1);
    EXPECT_TRUE(w.completeImage->enabled());
    EXPECT_FALSE(w.controls->activeSelf());
    EXPECT_TRUE(body);
    // 3.1 seconds after the second death, past the removal.
    w.run(0.5f);
    EXPECT_FALSE(body);
}

TEST(Death, AnimalsLeaveMeatOnTheMeatLevels) {
    struct Case {
        int level;
        bool human;
        int meat;
    };
    // Animals leave one piece on levels 4, 7 and 10 and none on levels 1 and 0; humans leave none
    // even on a meat level.
    for (Case c : {Case{4, false, 1}, Case{7, false, 1}, Case{10, false, 1}, Case{1, false, 0},
                   Case{0, false, 0}, Case{4, true, 0}, Case{7, true, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.human ? ", a human" : ", an animal"));
        NpcWorld w;
        w.setLevel(c.level);
        Component* victim = c.human ? static_cast<Component*>(&w.make<Human>(placed(kHere, 1)))
                                    : static_cast<Component*>(&w.make<Animal>(placed(kHere, 1)));
        w.frame();
        if (c.human)
            NpcWorld::kill(*static_cast<Human*>(victim));
        else
            NpcWorld::kill(*static_cast<Animal*>(victim));
        // Moving the body after death separates the two possible places: the meat must appear
        // where the body is at its removal, not where the animal was killed.
        victim->object().transform().setPosition(kHere + Vec3(1.f, 0.f, 2.f));  // pushed aside
        w.run(2.9f);
        EXPECT_EQ(w.objectsNamed("Meat"), 0) << "not before the body goes";
        w.run(0.2f);
        // An assertion, because the lines below use the piece that was found.
        ASSERT_EQ(w.objectsNamed("Meat"), c.meat);
        if (c.meat) {
            Object* meat = w.world.findActive("Meat");
            ASSERT_NE(meat, nullptr);
            EXPECT_EQ(meat->tag(), "Meat");
            EXPECT_EQ(meat->transform().position(), kHere + Vec3(1.f, 0.f, 2.f));
            EXPECT_EQ(meat->transform().rotation(), identityRotation());
            EXPECT_EQ(w.log.count("Meat"), 1) << "the new piece is logged";
        }
    }
}

TEST(Death, RemovalHidesTheMarkerAndDestroysTheBody) {
    NpcWorld w;
    Animal& animal = w.make<Animal>(placed(kHere, Animal::Walk));
    w.frame();
    MinimapMarker& marker = *animal.object().get<MinimapMarker>();
    EXPECT_TRUE(marker.visible());
    // Removal is called directly, without a death before it. No frame runs afterwards, so the
    // marker and the object can still be read although the object already counts as destroyed.
    NpcAIProbe<Animal>::callLevelEnd(animal);
    EXPECT_FALSE(marker.visible());
    EXPECT_TRUE(animal.object().destroyed());
}

// What was still pending on the body when it went, a delayed call and a routine, never runs.
TEST(Death, RemovalEndsPendingCallsAndRoutines) {
    NpcWorld w;
    w.setLevel(1);
    w.levelFlow();
    Character c = placed(kHere, Animal::Walk);
    c.layer = 22;
    Animal& animal = w.make<Animal>(c);
    w.frame();
    Ref<Object> body = animal.objectRef();
    // One death brings the count to 1, which does not end level 1. Any "Game End Calling" line
    // would therefore come from the call added below.
    NpcWorld::kill(animal);
    w.run(2.6f);
    // Added at 2.6 seconds with a delay of 1, so it is due at 3.6, after the body has gone at
    // about 3.
    animal.invoke("GameEndCalling", 1.f);
    animal.startRoutine("checkRemainingDistance", 1.f);
    EXPECT_EQ(animal.routineCount(), 1u);
    const size_t pendingBefore = w.world.scheduler().pending();
    w.run(0.5f);
    EXPECT_FALSE(body);
    EXPECT_LT(w.world.scheduler().pending(), pendingBefore);
    // Runs on to 4.6 seconds, well past the time the call was due, so a call that survived the
    // body would have logged its line.
    w.run(1.5f);
    EXPECT_EQ(w.log.count("Game End Calling"), 0);
}

}  // namespace
}  // namespace stripes::test

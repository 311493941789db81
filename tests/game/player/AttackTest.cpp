// The jump attack: its start, the hit box for animals and body contact for humans with their
// own cooldowns, the blood flash, and the end of the attack.
#include "PlayerWorld.h"
#include "engine/animation/AnimationSystem.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"
#include "game/player/AttackingHandler.h"

namespace stripes::test {
namespace {

// The tiger with its hit box, an attack under way, and a way to bring victims in.
struct Fight : PlayerWorld {
    // The hit box is an object of its own with no parent, which keeps the two ways of hitting
    // apart: triggers go to the hit box, collisions to the tiger.
    Fight() {
        hitBox = &world.create("HitBox", nullptr);
        hitBox->add<AttackingHandler>();
        world.awaken(*hitBox);
        start();
    }
    // Contacts are sent by hand, so x only keeps the victims from standing on one spot; it does
    // not decide who is hit.
    AnimalAIUpdated& animal(float x) { return victim<AnimalAIUpdated>("Enemy", Vec3(x, 0, 20)); }
    HumanAI& human(float x) { return victim<HumanAI>("Human", Vec3(x, 0, 20)); }
    // An animal's collider enters the hit box; a human's body touches the tiger's.
    void reach(Component& ai) { world.sendTriggerEnter(*hitBox, ai.object()); }
    void touch(Component& ai) { world.sendCollisionEnter(*tiger, ai.object()); }
    static bool stopped(Component& ai) { return ai.object().get<NavAgent>()->isStopped(); }
    int hitLines() const { return int(countPart("<color=yellow>RICH</color>   : ")); }
    // Counts the lines that begin with the given text: a search limited to position 0 matches only
    // there, so text further along a line does not count.
    size_t countPart(const std::string& part) const {
        size_t n = 0;
        for (auto& t : log.texts())
            n += t.rfind(part, 0) == 0;
        return n;
    }
    Object* hitBox = nullptr;
};

// The trigger is reset by hand between the two presses, so a second press that got through would
// show as the trigger being set again.
TEST(Attack, JumpAttackStartsOnceUntilItEnds) {
    Fight f;
    f.control->JumpAttack();
    EXPECT_TRUE(f.control->attackstarted);
    EXPECT_TRUE(f.animator->isTriggerSet("JumpAttack"));
    f.animator->resetTrigger("JumpAttack");
    f.control->JumpAttack();
    EXPECT_FALSE(f.animator->isTriggerSet("JumpAttack")) << "a press during an attack";
    EXPECT_EQ(f.log.count("start of attack"), 1);
}

TEST(Attack, NothingIsHitWithoutAnAttack) {
    Fight f;
    auto& animal = f.animal(20);
    auto& human = f.human(30);
    f.reach(animal);
    f.touch(human);
    EXPECT_EQ(animal.animalHitcount, 0);
    EXPECT_EQ(human.animalHitcount, 0);
    EXPECT_EQ(f.source->oneShotCount(), 0);
    EXPECT_FALSE(f.blood->enabled());
}

// The cooldown runs from the last hit that counted. The contact refused at 0.5 s does not restart
// it; otherwise the one at 1.2 s would come only 0.7 s later and be refused too.
TEST(Attack, EachDetectorCoolsDownForOneSecond) {
    // Three victims of one kind arrive at 0, 0.5 and 1.2 s of one attack.
    for (bool animals : {true, false}) {
        SCOPED_TRACE(animals ? "animals" : "humans");
        Fight f;
        f.control->JumpAttack();
        std::vector<Component*> victims;
        // The two victim types are used here through Component, which is not asked for a hit
        // count, so pointers to the counters let one set of checks serve both kinds.
        std::vector<int*> hits;
        for (float x : {20.f, 30.f, 40.f}) {
            if (animals) {
                auto& a = f.animal(x);
                victims.push_back(&a);
                hits.push_back(&a.animalHitcount);
            } else {
                auto& h = f.human(x);
                victims.push_back(&h);
                hits.push_back(&h.animalHitcount);
            }
        }
        // Gives the new victims their start step before the first contact reaches them.
        f.world.frame(0.02f);
        auto arrive = [&](size_t i) { animals ? f.reach(*victims[i]) : f.touch(*victims[i]); };
        arrive(0);
        EXPECT_EQ(*hits[0], 1);
        EXPECT_TRUE(Fight::stopped(*victims[0]));
        f.run(0.5f);
        arrive(1);
        EXPECT_EQ(*hits[1], 0) << "inside the first hit's second";
        f.run(0.7f);
        arrive(2);
        EXPECT_EQ(*hits[2], 1) << "1.2 s after the first hit";
        EXPECT_TRUE(Fight::stopped(*victims[2]));
        // Two sounds and two log lines for three contacts: the refused one leaves no trace at all.
        EXPECT_EQ(f.source->oneShotCount(), 2);
        EXPECT_EQ(f.hitLines(), 2);
    }
}

// The human is touched 0.2 s after the animal was hit, well inside one second, so a cooldown
// shared by both detectors would refuse it.
TEST(Attack, AnAnimalAndAHumanInOneAttackAreBothHit) {
    Fight f;
    f.control->JumpAttack();
    auto& animal = f.animal(20);
    auto& human = f.human(30);
    f.world.frame(0.02f);
    f.reach(animal);
    f.run(0.2f);
    f.touch(human);
    EXPECT_EQ(animal.animalHitcount, 1);
    EXPECT_EQ(human.animalHitcount, 1);
    EXPECT_EQ(f.source->oneShotCount(), 2) << "a sound for each";
    EXPECT_TRUE(f.log.contains("Enemy")) << "the hit box names the tag";
    EXPECT_TRUE(f.log.contains("<color=yellow>RICH</color>   : Enemy"));
    EXPECT_TRUE(f.log.contains("<color=yellow>RICH</color>   : Human"));
    EXPECT_TRUE(f.blood->enabled());
    // The second flash starts at 0.2 s and ends at 0.5 s. This run reaches 0.54 s, past the end of
    // both.
    f.run(0.34f);
    EXPECT_FALSE(f.blood->enabled()) << "each flash lasts 0.3 s";
}

TEST(Attack, TheBloodOverlayFlashesForAThirdOfASecond) {
    Fight f;
    f.control->JumpAttack();
    auto& animal = f.animal(20);
    f.world.frame(0.02f);
    f.reach(animal);
    EXPECT_TRUE(f.blood->enabled());
    // Two points around the 0.3 s limit: at 0.26 s the overlay is still on, and at 0.32 s it is
    // off.
    f.run(0.26f);
    EXPECT_TRUE(f.blood->enabled());
    f.run(0.06f);
    EXPECT_FALSE(f.blood->enabled());
}

// The animal's hit at 0 s schedules a reset for 1.0 s. The human hit at 0.6 s would block others
// until 1.6 s by itself, but that earlier reset reopens contact, so the human touched at 1.1 s is
// hit as well.
TEST(Attack, AnAnimalHitEndsTheHumanCooldownToo) {
    Fight f;
    f.control->JumpAttack();
    auto& animal = f.animal(20);
    auto& first = f.human(30);
    auto& second = f.human(40);
    f.world.frame(0.02f);
    f.reach(animal);  // also schedules the controller's reset, 1 s on
    f.run(0.6f);
    f.touch(first);
    f.run(0.5f);
    f.touch(second);
    EXPECT_EQ(first.animalHitcount, 1);
    EXPECT_EQ(second.animalHitcount, 1) << "0.5 s after the human hit, 1.1 s after the animal";
}

// The end of an attack stops the agent of the last victim only if that victim is alive. With no
// victim, a dead one or a destroyed one it must still end the attack, and log nothing more than
// its one line.
TEST(Attack, EndOfAttackHoldsTheLastVictimWhileItLives) {
    enum Victim { None, Alive, Dead, Removed };
    for (bool animals : {true, false}) {
        for (Victim v : {None, Alive, Dead, Removed}) {
            SCOPED_TRACE(std::string(animals ? "animal " : "human ") + std::to_string(int(v)));
            Fight f;
            f.control->JumpAttack();
            Component& victim = animals ? static_cast<Component&>(f.animal(20))
                                        : static_cast<Component&>(f.human(20));
            auto hit = [&] { animals ? f.reach(victim) : f.touch(victim); };
            f.world.frame(0.02f);
            NavAgent& agent = *victim.object().get<NavAgent>();
            if (v != None)
                hit();
            if (v == Dead) {
                // Past the 1 s cooldown, so the second hit counts instead of being refused.
                f.run(1.1f);
                hit();  // the second hit kills
                ASSERT_EQ(victim.object().tag(), "Untagged");
            }
            // The hit has already stopped the agent. Undoing that here means a stopped agent at
            // the end can only be the work of EndOfAttack.
            agent.setEnabled(true);
            agent.setStopped(false);
            // Taken while the object still exists. Once it is destroyed the reference tests as
            // empty, which keeps the check at the end from reading an agent that is gone.
            Ref<Object> body = victim.object().ref();
            if (v == Removed) {
                f.world.destroy(victim.object());
                f.world.frame(0.02f);
            }
            f.log.clear();
            f.control->EndOfAttack();
            EXPECT_FALSE(f.control->attackstarted);
            EXPECT_EQ(f.log.texts(), std::vector<std::string>{"end of attack"});
            if (body) {
                EXPECT_EQ(agent.isStopped(), v == Alive);
            }
        }
    }
}

// Nothing here calls EndOfAttack. The event in the clip has to do it, somewhere between 0.5 s and
// 1.1 s after the press.
TEST(Attack, TheJumpAttackClipEndsTheAttack) {
    PlayerWorld w;
    AnimationSystem animation(w.world, std::string(STRIPES_SOURCE_DIR) + "/assets/animation");
    // Building and the first frame are separate steps here, so the animator has its controller
    // before anything runs.
    w.build();
    w.animator->setController(animation.controller("tigerAnimator"));
    w.world.frame(0.02f);
    w.control->JumpAttack();
    w.run(0.5f);
    EXPECT_TRUE(w.control->attackstarted);
    w.run(0.6f);
    EXPECT_FALSE(w.control->attackstarted) << "the clip's end event reached EndOfAttack";
    EXPECT_EQ(w.log.count("end of attack"), 1);
}

}  // namespace
}  // namespace stripes::test

// The two sight rays, 10 units ahead and then 10 behind: what an animal and a human make of
// what they see.
#include "NpcWorld.h"

namespace stripes::test {
namespace {

using Animal = AnimalAIUpdated;
using Human = HumanAI;

const Vec3 kHere(20.f, 0.f, 20.f);

struct SightCase {
    const char* what;
    bool human;
    const char* tag;  // what stands in the way; null for nothing
    float dz;         // where, along the character's forward axis
    int startState;
    int endState;
    bool stopped;
    const char* clip;
    const char* logged;  // a line the character logs once in the frame; null for none
};

TEST(SightRays, WhatACharacterMakesOfWhatItSees) {
    const SightCase cases[] = {
        {"nothing near: walks on", false, nullptr, 0, Animal::Idle, Animal::Walk, false, "walk",
         nullptr},
        {"the tiger behind", false, "Player", -5, Animal::Walk, Animal::JumpAttack, true, "jump",
         nullptr},
        {"the tiger ahead", false, "Player", 5, Animal::Walk, Animal::JumpAttack, true, "jump",
         nullptr},
        {"the tiger out of range", false, "Player", 12, Animal::Idle, Animal::Walk, false, "walk",
         nullptr},
        {"a tree ahead keeps Idle", false, "Untagged", 5, Animal::Idle, Animal::Idle, true, "idle",
         nullptr},
        {"a tree behind keeps Run", false, "Untagged", -5, Animal::Run, Animal::Run, false, "run",
         nullptr},
        {"human, nothing near", true, nullptr, 0, Human::Idle, Human::Walk, false, "h_idle",
         nullptr},
        {"human, the tiger ahead", true, "Player", 5, Human::Walk, Human::Walk, false, "h_idle",
         "Player"},
        {"human, the tiger behind", true, "Player", -5, Human::Walk, Human::Walk, false, "h_idle",
         "Player"},
        {"human, a tree ahead keeps Idle", true, "Untagged", 5, Human::Idle, Human::Idle, true,
         "h_idle", "Untagged"},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.what);
        NpcWorld w;
        if (c.tag)
            w.obstacle("Blocker", c.tag, kHere + Vec3(0.f, 1.f, c.dz));
        Component* ai = c.human
                            ? static_cast<Component*>(&w.make<Human>(placed(kHere, c.startState)))
                            : static_cast<Component*>(&w.make<Animal>(placed(kHere, c.startState)));
        w.frame();  // the start step, and a first frame
        w.log.clear();
        w.frame();
        const int state = c.human ? int(static_cast<Human*>(ai)->animalAnimationState)
                                  : int(static_cast<Animal*>(ai)->animalAnimationState);
        EXPECT_EQ(state, c.endState);
        EXPECT_EQ(NpcWorld::agentOf(*ai).isStopped(), c.stopped);
        EXPECT_EQ(NpcWorld::clipOf(*ai), c.clip);
        if (c.logged)
            EXPECT_EQ(w.log.count(c.logged), 1);
        else
            EXPECT_EQ(w.log.count("Player"), 0);
    }
}

TEST(SightRays, AHumanLogsWhatItSeesInEveryFrame) {
    NpcWorld w;
    w.tiger(kHere + Vec3(0.f, 1.f, 5.f));
    Human& human = w.make<Human>(placed(kHere, Human::Walk));
    w.run(0.1f);
    EXPECT_EQ(w.log.count("Player"), 5);
    EXPECT_EQ(human.animalAnimationState, Human::Walk);
    EXPECT_FALSE(NpcWorld::agentOf(human).isStopped());
}

TEST(SightRays, TheDeadCastNone) {
    NpcWorld w;
    Animal& animal = w.make<Animal>(placed(kHere, Animal::Walk));
    Human& human = w.make<Human>(placed(kHere + Vec3(10.f, 0.f, 0.f), Human::Walk));
    w.frame();
    NpcWorld::kill(animal);
    NpcWorld::kill(human);
    w.tiger(kHere + Vec3(0.f, 1.f, -5.f));
    w.tiger(kHere + Vec3(10.f, 1.f, 5.f));
    w.log.clear();
    w.run(0.1f);
    // No leap at the tiger behind, and no Walk either: the state stays as death left it.
    EXPECT_EQ(animal.animalAnimationState, Animal::None);
    EXPECT_EQ(human.animalAnimationState, Human::None);
    EXPECT_EQ(w.log.count("Player"), 0);
}

}  // namespace
}  // namespace stripes::test

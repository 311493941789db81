// Scene data: what a scene file wires into a character, and scene data that a character
// cannot live with, which leaves it standing idle after one warning instead of crashing.
#include "NpcWorld.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/gameplay/GameplayTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/scene/SceneReader.h"

namespace stripes::test {
namespace {

using Animal = AnimalAIUpdated;
using Human = HumanAI;

const Vec3 kHere(20.f, 0.f, 20.f);

// The component must already be on the object, as the result of the lookup is used unchecked. That
// holds inside edit, which runs after the AI has been added.
template <class AI>
AI& aiOn(Object& o) {
    return *o.get<AI>();
}

// breakIt runs before the character is made. It can change the setup directly, or set edit to
// spoil the fields after they have been filled in but before the character wakes.
struct BadData {
    const char* what;
    bool human;
    int level;
    std::function<void(NpcWorld&, Character&)> breakIt;
    const char* reason;  // part of the warning
};

TEST(SceneData, BrokenDataLeavesTheCharacterIdleWithOneWarningYetKillable) {
    const BadData cases[] = {
        {"no navigation target", false, 1,
         [](NpcWorld&, Character& c) {
             // The list is cleared in edit because an empty target list in the setup would be
             // filled with a default target.
             c.edit = [](Object& o) { aiOn<Animal>(o).animalTargetForNevMesh.clear(); };
         },
         "no navigation target"},
        {"a target that is gone", true, 1,
         [](NpcWorld& w, Character& c) {
             c.edit = [&w](Object& o) {
                 Object& gone = w.target(kHere);
                 aiOn<Human>(o).animalTargetForNevMesh.push_back(gone.ref());
                 // The good default target stays first in the list, so one dead entry beside it is
                 // enough to make the character idle.
                 w.world.destroy(gone);
             };
         },
         "a navigation target that does not exist"},
        {"six clip names", false, 1,
         [](NpcWorld&, Character& c) {
             c.edit = [](Object& o) { aiOn<Animal>(o).animations_name.resize(6); };
         },
         "6 clip names (7 needed)"},
        {"a human with two clip names", true, 1,
         [](NpcWorld&, Character& c) {
             // A walking human needs the first three clips, for standing, being hit and dying.
             c.edit = [](Object& o) { aiOn<Human>(o).animations_name.resize(2); };
         },
         "2 clip names (3 needed)"},
        {"a roaring human with three clip names", true, 1,
         [](NpcWorld&, Character& c) {
             // The starting state raises the need: a human that starts out roaring needs all seven
             // names, as the roar clip is the last one.
             c.state = Human::roar;
             c.edit = [](Object& o) { aiOn<Human>(o).animations_name.resize(3); };
         },
         "3 clip names (7 needed)"},
        {"two sounds", false, 1,
         [](NpcWorld&, Character& c) {
             c.edit = [](Object& o) { aiOn<Animal>(o).animationSounds.resize(2); };
         },
         "2 sounds (3 needed)"},
        {"a running human without the run sound", true, 1,
         [](NpcWorld&, Character& c) {
             // A human needs the sounds when it starts in Run, where the run sound is the third
             // entry; the animal above needs three even when walking.
             c.state = Human::Run;
             c.edit = [](Object& o) { aiOn<Human>(o).animationSounds.resize(2); };
         },
         "2 sounds (3 needed)"},
        {"no ray origin", false, 1,
         [](NpcWorld&, Character& c) {
             // The ray origin is found by its child's name, so renaming the child is enough to
             // lose it.
             c.edit = [](Object& o) { o.findChild("RaycastPoint")->setName("Eyes"); };
         },
         "no \"RaycastPoint\""},
        {"no agent", true, 1, [](NpcWorld&, Character& c) { c.agent = false; },
         "no navigation agent"},
        {"no rigid body", false, 1, [](NpcWorld&, Character& c) { c.body = false; },
         "no rigid body"},
        {"no meat on a meat level", false, 7,
         [](NpcWorld& w, Character&) { w.removeMeatTemplate(); }, "no \"Meat\" template"},
    };
    for (const BadData& k : cases) {
        SCOPED_TRACE(k.what);
        NpcWorld w;
        w.setLevel(k.level);
        Character c = placed(kHere, k.human ? int(Human::Walk) : int(Animal::Walk));
        // Must come after the default state is set, since some cases replace it, and before the
        // character is made.
        k.breakIt(w, c);
        Component* ai = k.human ? static_cast<Component*>(&w.make<Human>(c))
                                : static_cast<Component*>(&w.make<Animal>(c));
        // Characters face +Z, so the tiger stands 5 units straight ahead at the height of the ray
        // origin. This gives the silence checked below its meaning, as there is something to react
        // to.
        w.tiger(kHere + Vec3(0.f, 1.f, 5.f));
        w.run(0.2f);
        const Ref<Object> body = ai->object().ref();
        // Read before the hits, so it covers just the idle time, and before the removal, which
        // takes the audio source with it.
        const int sounds = NpcWorld::sourceOf(*ai).oneShotCount();
        if (k.human)
            NpcWorld::kill(*static_cast<Human*>(ai));
        else
            NpcWorld::kill(*static_cast<Animal*>(ai));
        w.run(3.2f);

        // Counted after the death and the removal, so neither may add a second warning, even on
        // level 7 where the meat template is missing.
        ASSERT_EQ(w.warnings(), 1);
        EXPECT_TRUE(w.log.containsPart(k.reason)) << "the warning says why";
        EXPECT_TRUE(w.log.containsPart(k.human ? "HumanAI \"Human\" stands idle"
                                               : "AnimalAIUpdated \"Animal\" stands idle"));
        // It stood still and silent, yet the two hits killed it for the level's count.
        EXPECT_EQ(sounds, 0);
        EXPECT_EQ(GameConstant::animaldeadcounter, 1);
        EXPECT_FALSE(body) << "the body is removed as any other";
    }
}

TEST(SceneData, WhatAHumanNeedsLessThanAnAnimal) {
    NpcWorld w;
    Character c = placed(kHere, Human::Walk);
    c.edit = [](Object& o) {
        Human& h = aiOn<Human>(o);
        h.animations_name.resize(3);
        h.animationSounds.clear();
        // No "RaycastPoint" child: the origin from the scene data stays.
        Object& eyes = *o.findChild("RaycastPoint");
        eyes.setName("Eyes");
        // The child has lost the name that is searched for, so the human depends on the field set
        // here.
        h.startpointforRaycast = eyes.ref();
    };
    Human& human = w.make<Human>(c);
    w.run(0.2f);
    EXPECT_EQ(w.warnings(), 0);
    EXPECT_EQ(human.animalAnimationState, Human::Walk);
    // A walking human plays the first clip of its list, which here is named "h_idle".
    EXPECT_EQ(NpcWorld::clipOf(human), "h_idle");
}

// A scene file names the character's fields; the human walks to the target it names.
TEST(SceneData, ASceneFileWiresTheFields) {
    NpcWorld w;
    // The world registers the game's own types; the scene below also names engine components,
    // which the reader has to know by type name.
    registerNavTypes();
    registerAnimationTypes();
    registerAudioTypes();
    registerGameplayTypes();
    const Json scene = Json::parse(R"([
      {"name": "Targets", "children": [
        {"name": "Far", "position": [35, 0, 20]},
        {"name": "Off", "position": [5, 0, 20], "active": false}]},
      {"name": "Villager", "tag": "Human", "position": [20, 0, 20],
       "components": [
         {"type": "NavAgent", "speed": 0},
         {"type": "AnimationPlayer"},
         {"type": "AudioSource"},
         {"type": "MinimapMarker"},
         {"type": "HumanAI",
          "animalTargetForNevMesh": ["Targets/Far", "Targets/Off"],
          "animations_name": ["stand", "flinch", "fall"],
          "t": "Targets",
          "animalAnimationState": 1,
          "startpointforRaycast": "Villager",
          "animationSounds": [],
          "RemainingDistance": 2.5}]}
    ])");
    // Everything is built before anything wakes, so the targets exist when the human starts. Roots
    // come back in file order, which makes the villager entry 1.
    std::vector<Object*> roots = SceneReader::build(w.world, scene, "village.json");
    for (Object* root : roots)
        w.world.awaken(*root);
    Human& human = *roots[1]->get<Human>();
    w.run(0.5f);
    EXPECT_EQ(w.warnings(), 0);
    EXPECT_EQ(human.RemainingDistance, 2.5f);
    EXPECT_EQ(NpcWorld::clipOf(human), "stand");
    // The list names an inactive target at x = 5 as well. A destination at x = 35 shows that both
    // paths were read correctly and the active target was chosen.
    EXPECT_EQ(NpcWorld::ground(NpcWorld::agentOf(human).destination()), Vec2(35.f, 20.f));
}

}  // namespace
}  // namespace stripes::test

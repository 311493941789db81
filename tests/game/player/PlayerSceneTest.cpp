// The player's behaviours as scene data names them, and as a scene with gaps leaves them.
#include "PlayerWorld.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/UiTypes.h"
#include "game/player/AttackingHandler.h"
#include "game/player/BoneManager.h"
#include "game/player/ObjectiveText.h"

namespace stripes::test {
namespace {

// Every scene field of the four classes, wired as the gameplay scene wires them.
const char* const kTigerScene = R"([
  {"name": "Canvas", "children": [
    {"name": "Controls", "children": [{"name": "Joystick", "components": [{"type": "Joystick"}]}]},
    {"name": "Time"}, {"name": "MiniMap"},
    {"name": "HouseSelection", "children": [{"name": "Total", "components": [{"type": "Text"}]}]},
    {"name": "BonePanel", "children": [{"name": "Count", "components": [{"type": "Text"}]}]},
    {"name": "Stats", "children": [
      {"name": "ThisRun", "components": [{"type": "Text"}]},
      {"name": "Total", "components": [{"type": "Text"}]},
      {"name": "Status", "components": [{"type": "Text"}]}]},
    {"name": "Blood", "components": [{"type": "Image"}]},
    {"name": "Objective", "components": [{"type": "Text"},
      {"type": "ObjectiveText", "objectiveText": ["one", "two", "three", "four", "five", "six",
                                                  "seven", "eight", "nine", "ten"]}]}]},
  {"name": "Start", "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}, {"name": "4"},
    {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}, {"name": "10"}]},
  {"name": "Objectives", "children": [{"name": "1"}]},
  {"name": "Home1"}, {"name": "Home2"}, {"name": "Home3"},
  {"name": "Goal4"}, {"name": "Goal7"}, {"name": "Goal10"},
  {"name": "Meat4"}, {"name": "Meat7"}, {"name": "Meat10"},
  {"name": "HouseScene"}, {"name": "PartnerScene"}, {"name": "Carried"}, {"name": "Effect"},
  {"name": "Bones", "components": [{"type": "BoneManager", "bonechilds": []}]},
  {"name": "Tiger", "tag": "Player", "components": [
    {"type": "Animator"}, {"type": "AudioSource", "playOnAwake": false},
    {"type": "ThirdPersonUserControl",
     "StartPointsLevels": ["Start/1", "Start/2", "Start/3", "Start/4", "Start/5", "Start/6",
                           "Start/7", "Start/8", "Start/9", "Start/10"],
     "joystick": "Canvas/Controls/Joystick", "Controls": "Canvas/Controls",
     "MiniMap": "Canvas/MiniMap", "TimeGameObject": "Canvas/Time",
     "houseSelection": "Canvas/HouseSelection", "bonesCounterText": "Canvas/BonePanel/Count",
     "totalBonesCollected": "Canvas/HouseSelection/Total", "BonesStatsScenerio": "Canvas/Stats",
     "BonesCollectedUpdated": "Canvas/Stats/ThisRun",
     "TotalBonesAfterUpdation": "Canvas/Stats/Total", "StatusForHomes": "Canvas/Stats/Status",
     "HomeReachPoint": "Goal4", "HomeReachPoint1": "Goal7", "HomeReachPoint2": "Goal10",
     "HouseActiveScene": "HouseScene", "HouseActiveSceneWithMeat": "Meat4",
     "HouseActiveSceneWithMeat2": "Meat7", "HouseActiveSceneWithMeat3": "Meat10",
     "HomesToActive": ["Home1", "Home2", "Home3"], "animator": "Tiger",
     "bloodeffect": "Canvas/Blood", "level2endingScene": "PartnerScene",
     "LevelObjectives": "Objectives", "attacksound": "attack", "thingsgather": "pickup",
     "particles": "Effect", "attackstarted": false, "boneCounter": 0, "meat": "Carried"}],
   "children": [{"name": "HitBox", "components": [{"type": "AttackingHandler"}]}]}
])";

// Builds the scene from JSON alone. The fixture supplies its world, input, log and in-memory
// preferences, but build() is not called, so its own tiger and HUD do not exist here and the
// searches below find only the objects from the JSON.
TEST(PlayerScene, EverySceneFieldLoadsByItsName) {
    PlayerWorld w;
    // The fixture's constructor registers the game's types. These three calls add the engine types
    // that the JSON also names, such as Text, Animator and AudioSource, and they have to come
    // before the reader meets those names.
    registerUiTypes();
    registerAnimationTypes();
    registerAudioTypes();
    AudioClips clips;
    // The clips are added before the scene is read, because the controller's sound fields refer to
    // them by name.
    clips.add("attack", 0.45);
    clips.add("pickup", 0.35);
    AudioSystem audio(w.world, clips, true);
    std::vector<Object*> roots = SceneReader::build(w.world, Json::parse(kTigerScene), "tiger");
    // Awakening starts only after the whole scene has been read, so creation code sees every root,
    // whatever its place in the JSON.
    for (Object* root : roots)
        w.world.awaken(*root);
    // The first frame runs the start step, which the objective text check at the end relies on.
    w.world.frame(0.02f);

    auto* control = w.world.findObjectOfType<ThirdPersonUserControl>();
    // Stops the test here if the controller is absent, since the lines below dereference it.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->StartPointsLevels.size(), 10u);
    EXPECT_EQ(control->HomesToActive.size(), 3u);
    // Covers references to different kinds of target: a joystick, an image and a text, each given
    // as the path of the object that carries it, and two plain objects.
    EXPECT_TRUE(control->joystick && control->bloodeffect && control->StatusForHomes &&
                control->meat && control->HouseActiveSceneWithMeat3);
    ASSERT_TRUE(control->attacksound);
    EXPECT_EQ(control->attacksound->name, "attack");
    EXPECT_NE(w.world.findObjectOfType<AttackingHandler>(), nullptr);
    EXPECT_NE(w.world.findObjectOfType<BoneManager>(), nullptr);
    // The default stored level is 1, so the first of the ten objective strings is expected.
    EXPECT_EQ(w.world.findByPath("Canvas/Objective")->get<Text>()->text, "one");
}

// Runs a controller whose fields are all empty through its whole life. The first half pins down
// the warnings, one for each reference the level needs. The second half calls the entry points
// that would use those references and shows that play still reaches the ending.
TEST(PlayerScene, AControllerWithNoWiringWarnsAndCarriesOn) {
    // Every level names the fields it misses: the nine all levels use, and its own.
    const std::vector<std::string> everyLevel = {"the CharacterMotor on the tiger",
                                                 "the AudioSource on the tiger",
                                                 "joystick",
                                                 "Controls",
                                                 "TimeGameObject",
                                                 "MiniMap",
                                                 "animator",
                                                 "bloodeffect"};
    struct Case {
        int level;
        std::vector<std::string> own;
    };
    const Case cases[] = {
        {1, {"LevelObjectives (child 0)"}},
        {2, {"LevelObjectives (child 1)", "level2endingScene"}},
        {3,
         {"LevelObjectives (child 2)", "houseSelection", "bonesCounterText", "totalBonesCollected",
          "BonesStatsScenerio", "BonesCollectedUpdated", "TotalBonesAfterUpdation",
          "StatusForHomes", "HouseActiveScene", "HomesToActive (three homes)", "particles"}},
        {4,
         {"LevelObjectives (child 3)", "HomeReachPoint", "HouseActiveSceneWithMeat", "meat",
          "particles"}},
    };
    // Each level gets its own world and log, so the warning counts start from zero.
    for (const Case& c : cases) {
        const int level = c.level;
        SCOPED_TRACE("level " + std::to_string(level));
        Scene scene;
        scene.level = level;
        // Leaving the camera out adds the camera warning to the three general ones checked below.
        scene.camera = std::nullopt;
        PlayerWorld w(scene);
        // Stored before the controller is created. The list of homes is empty, so 2 cannot pick
        // one and the controller reports it.
        w.setPref(PrefKeys::SetHome, 2);
        // The tiger is made by hand with nothing but the controller. The fixture's own tiger and
        // control pointers stay null because build() never runs, so the events below go through
        // the world instead of the enter, stay and leave helpers.
        Object& tiger = w.world.create("Tiger");
        auto& control = tiger.add<ThirdPersonUserControl>();
        w.world.awaken(tiger);
        w.world.frame(0.02f);
        // The expected warnings are the shared names followed by the level's own.
        std::vector<std::string> fields = everyLevel;
        fields.insert(fields.end(), c.own.begin(), c.own.end());
        for (const std::string& field : fields) {
            EXPECT_EQ(
                w.log.count("ThirdPersonUserControl: " + field + " is not wired in the scene"), 1)
                << field;
        }
        EXPECT_TRUE(w.log.containsPart("no start point for level " + std::to_string(level)));
        EXPECT_TRUE(w.log.containsPart("no main camera found"));
        EXPECT_TRUE(w.log.containsPart("SetHome 2 names no home"));
        // Closes the list, so an extra or repeated warning of any kind fails. Level 1 expects 8
        // shared, 1 own and 3 general warnings, 12 in all; level 3 expects 8 + 11 + 3 = 22. It
        // stands before the calls below, so warnings they may add are not counted.
        EXPECT_EQ(w.warnings(), int(fields.size()) + 3) << "nothing else";

        // From here until the last check there is nothing to compare: the calls pass by returning
        // although every reference is empty.
        control.OkButtonObjective();
        control.ActiveControls();
        control.Jump();
        control.JumpAttack();
        w.world.frame(0.02f);
        // Each tag goes through all four contact events, including pairs that play would not
        // normally produce, such as a collision with water.
        for (const char* tag : {"Swimm", "Bone", "Meat", "Human"}) {
            Object& thing = w.thing(tag);
            w.world.sendTriggerEnter(tiger, thing);
            w.world.sendTriggerStay(tiger, thing);
            w.world.sendTriggerExit(tiger, thing);
            w.world.sendCollisionEnter(tiger, thing);
        }
        control.AttackedByPlayer(w.thing("Enemy"));
        control.EndOfAttack();
        control.BonesCountStatus();
        control.ActiveHouseEndingScenerio();
        // Level 2 ends at the partner and the other levels at the house, so each level gets the
        // volume that starts its ending.
        w.world.sendTriggerEnter(tiger, w.thing(level == 2 ? "Partner" : "House"));
        // Longer than the five-second wait between reaching the goal and the end of the game.
        w.run(5.2f);
        EXPECT_TRUE(w.log.contains("Game Ending called"));
    }
}

}  // namespace
}  // namespace stripes::test

// Players and animators from scene data, the check of their events against the object's
// behaviours, and the game's own animation data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/SceneReader.h"
#include "tests/engine/animation/AnimationWorld.h"

namespace stripes::test {
namespace {

using ::testing::HasSubstr;

// Loads one object as a scene of its own and wakes it, which is what starts a default clip. The
// reader takes a list of roots, hence the array around the object. A SceneError from the load
// passes through to the caller.
Object& build(World& world, const char* objectJson) {
    auto roots =
        SceneReader::build(world, Json::array({Json::parse(objectJson)}), "scenes/Test.json");
    world.awaken(*roots.front());
    return *roots.front();
}

// Returns the message of a failed load. A load that succeeds gives "(loaded)", which matches none
// of the expected texts and so shows up plainly in the failure output.
std::string buildError(World& world, const char* objectJson) {
    try {
        build(world, objectJson);
    } catch (const SceneError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST_F(AnimationWorld, SceneDataNamesTheTableAndTheDefaultClip) {
    Object& bear = build(world, R"({ "name": "Bear", "components": [
        { "type": "AnimationPlayer", "table": "fixture", "defaultClip": "Walk" },
        { "type": "Listener" } ] })");
    auto* p = bear.get<AnimationPlayer>();
    ASSERT_TRUE(p && p->table());
    EXPECT_EQ(p->table()->name(), "fixture");
    EXPECT_TRUE(p->isPlaying("Walk"));
    // 5 frames of 0.02 s give 0.1 s, which shows that the default clip is running and not merely
    // selected.
    frames(5);
    EXPECT_NEAR(p->time(), 0.1, 1e-6);
}

TEST_F(AnimationWorld, SceneDataNamesTheAnimatorController) {
    Object& tiger = build(world, R"({ "name": "Tiger", "components": [
        { "type": "Animator", "controller": "fixtureAnimator" }, { "type": "Listener" } ] })");
    auto* a = tiger.get<Animator>();
    a->setTrigger("JumpAttack");
    // 50 frames are 1.0 s, enough for the 0.9 s attack to end once and too short for a second
    // pass.
    frames(50);
    EXPECT_EQ(framesOf(*tiger.get<Listener>(), "EndOfAttack").size(), 1u);
}

TEST_F(AnimationWorld, UnknownTableStopsTheLoadNamingSceneObjectFieldAndFile) {
    const std::string error = buildError(world, R"({ "name": "Bear", "components": [
        { "type": "AnimationPlayer", "table": "nosuch" } ] })");
    // The message is checked in parts: where the fault lies in the scene, which table was asked
    // for, and why its file could not be loaded.
    EXPECT_THAT(error,
                HasSubstr("scenes/Test.json: object \"Bear\": field \"AnimationPlayer.table\""));
    EXPECT_THAT(error, HasSubstr("clip table \"nosuch\""));
    EXPECT_THAT(error, HasSubstr("nosuch.json: cannot be read"));
    EXPECT_TRUE(world.roots().empty()) << "nothing is half loaded";
}

TEST_F(AnimationWorld, BrokenControllerStopsTheLoad) {
    const std::string error = buildError(world, R"({ "name": "Tiger", "components": [
        { "type": "Animator", "controller": "broken" } ] })");
    EXPECT_THAT(error, HasSubstr("field \"Animator.controller\""));
    EXPECT_THAT(error, HasSubstr("broken.json: not valid JSON"));
}

TEST(AnimationSceneWithoutModule, SaysTheModuleIsMissing) {
    // The AnimationWorld fixture registers these types in its constructor; this test does without
    // the fixture, so it has to do so itself. The world is left without an AnimationSystem on
    // purpose.
    registerAnimationTypes();
    World world;
    try {
        SceneReader::build(world, Json::parse(R"([{ "name": "Bear", "components": [
            { "type": "AnimationPlayer", "table": "fixture" } ] }])"),
                           "scenes/Test.json");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr("clip table \"fixture\" needs an AnimationSystem"));
    }
}

TEST_F(AnimationWorld, LoadsWhenEveryEventReachesAnOperation) {
    // The clips of both objects send events, so Bear and Cub each carry a Listener. Cub is a
    // child, which makes the check go below the object it is given.
    Object& bear = build(world, R"({ "name": "Bear", "components": [
        { "type": "AnimationPlayer", "table": "fixture", "defaultClip": "Idle" },
        { "type": "Listener" } ],
        "children": [ { "name": "Cub", "components": [
            { "type": "Animator", "controller": "fixtureAnimator" }, { "type": "Listener" } ] } ] })");
    EXPECT_NO_THROW(validateAnimation(bear, "scenes/Test.json"));
}

// Events are names the object sends: the load checks them, for players and animators alike.
TEST_F(AnimationWorld, AnEventThatReachesNoOperationStopsTheLoad) {
    // Cub has no Listener in either case, so the events of its clips have no receiver. The
    // animator gets its clips through a controller, yet the message must still name the table that
    // holds them.
    for (const char* component : {R"({ "type": "Animator", "controller": "fixtureAnimator" })",
                                  R"({ "type": "AnimationPlayer", "table": "fixture" })"}) {
        const std::string error =
            buildError(world, (R"({ "name": "Bear", "children": [ { "name": "Cub",
                "components": [ )" +
                               std::string(component) + " ] } ] }")
                                  .c_str());
        EXPECT_THAT(error, HasSubstr("scenes/Test.json: object \"Bear/Cub\": field \""));
        EXPECT_THAT(error, HasSubstr("reaches no operation of the behaviours on \"Bear/Cub\""));
        EXPECT_THAT(error, HasSubstr("(table \"fixture\")"));
        // The fault is in the child, but the parent must be gone from the world as well.
        EXPECT_EQ(world.findByPath("Bear"), nullptr) << "nothing is half loaded";
    }
}

TEST_F(AnimationWorld, CheckNamesADefaultClipTheTableLacks) {
    // Loading and waking this object raises no error, although the table has no Sleep. The missing
    // default clip is reported by the separate call to validateAnimation below.
    Object& bear = build(world, R"({ "name": "Bear", "components": [
        { "type": "AnimationPlayer", "table": "fixture", "defaultClip": "Sleep" },
        { "type": "Listener" } ] })");
    try {
        validateAnimation(bear, "scenes/Test.json");
        FAIL() << "passed";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr("field \"AnimationPlayer.defaultClip\": clip \"Sleep\""));
    }
}

// The game's own data: every table and controller loads, and the tiger's attack ends with the
// call that lets it attack again.
class GameAnimationData : public ::testing::Test {
  protected:
    // Keeps log lines out of the test output while the game's data loads.
    GameAnimationData() { Log::setStderr(false); }
    World world;
    // Declared after the world because it is built with a reference to it; members are destroyed
    // in reverse order, so the world also outlives it.
    AnimationSystem animation{world, STRIPES_SOURCE_DIR "/assets/animation"};
};

// Goes through the folder instead of a list of names, so a data file added later is tested without
// a change here.
TEST_F(GameAnimationData, EveryFileLoads) {
    int files = 0;
    for (auto& entry :
         std::filesystem::directory_iterator(STRIPES_SOURCE_DIR "/assets/animation")) {
        const std::string name = entry.path().stem().string();
        const Json data = readJsonFile(entry.path().string());
        // A top-level "clips" key marks a clip table; a file without it is loaded as an animator
        // controller.
        if (data.contains("clips")) {
            EXPECT_NO_THROW(animation.table(name)) << name;
        } else {
            EXPECT_NO_THROW(animation.controller(name)) << name;
        }
        ++files;
    }
    // An empty folder would otherwise pass without having tested anything.
    EXPECT_GT(files, 0);
}

TEST_F(GameAnimationData, TigersJumpAttackEndsWithEndOfAttack) {
    auto tiger = animation.controller("tigerAnimator");
    const AnimatorTrigger* attack = tiger->trigger("JumpAttack");
    ASSERT_TRUE(attack);
    EXPECT_FALSE(attack->hold);
    const Clip* clip = tiger->table()->find(attack->clip);
    // The check for events comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(clip && !clip->events.empty());
    EXPECT_EQ(clip->events.back().call, "EndOfAttack");
    // Events are kept in time order, so the last entry is the latest. Its time equals the clip's
    // length, which the loader still accepts as inside the clip.
    EXPECT_DOUBLE_EQ(clip->events.back().time, clip->length);
    ASSERT_TRUE(tiger->trigger("Swimming"));
    EXPECT_TRUE(tiger->trigger("Swimming")->hold);
}

}  // namespace
}  // namespace stripes::test

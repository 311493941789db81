// The gameplay world holds what its behaviours lean on: a navigation mesh baked from this very
// scene that every character and goal can be reached on, characters that carry their clips,
// sounds, agent, marker and ray origin, sight rays that meet the tiger, a tiger wired for its
// attack, and time limits that a fair player meets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameManager.h"
#include "game/level/TimeTrialScript.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"
#include "game/player/AttackingHandler.h"
#include "game/player/ThirdPersonUserControl.h"
#include "tests/support/GameRun.h"
#include "tests/support/TextFile.h"

namespace stripes::test {
namespace {

// Measures the shipped gameplay scene against what the code asks of it, mostly by looking up
// objects and components rather than by playing. The GameplayWorld fixture supplies a loaded game,
// and walk() turns a path on the navigation mesh into metres, or into -1 where the mesh does not
// lead. The reach test uses only the sign of that result, while the two time tests add up the
// lengths of a nearest-first tour and divide by the tiger's running speed. Distances leave out
// height, so slopes add nothing to a walk.
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// The length of the walk between two places on the navigation mesh; a negative length when
// the mesh does not lead there.
float walk(const NavigationSystem& nav, const Vec3& from, const Vec3& to) {
    // A path may stop short of its goal, so a result with corners is not enough: the last one must
    // lie within a metre of the goal on the flat. An empty path is ruled out first, because back()
    // needs an element.
    const std::vector<Vec3> corners = nav.findPath(from, to);
    if (corners.empty() || flatDistance(corners.back(), to) > 1.f)
        return -1.f;
    float length = 0.f;
    // Measuring begins at the starting place, so the first leg counts whether or not the path
    // lists that place as a corner. From (0, 0) by way of (3, 4) to (3, 10) the legs are 5 and 6,
    // which makes 11.
    Vec3 at = from;
    for (const Vec3& c : corners) {
        length += flatDistance(at, c);
        at = c;
    }
    return length;
}

// GoogleTest builds a new fixture for every test, so whatever one test changes in its game is gone
// before the next.
class GameplayWorld : public ::testing::Test {
  protected:
    // Level 1 is loaded, yet the tests also look up the objects of the other levels, which are in
    // the same scene. The game member is declared last but is ready here, as members are built
    // before the constructor's body runs.
    GameplayWorld() { game.loadLevel(1); }

    NavigationSystem& nav() { return *game.world().service<NavigationSystem>(); }
    Vec3 place(const std::string& path) { return game.at(path).transform().position(); }
    std::string level(int n) { return "LevelObjectives/Level" + std::to_string(n); }

    // Characters of a level (animals and humans), in their scene places.
    std::vector<Object*> charactersOf(int n) {
        std::vector<Object*> out;
        for (Object* o : game.everyObject()) {
            const bool character = o->get<AnimalAIUpdated>() || o->get<HumanAI>();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the level's name. The slash matters: without it
            // "LevelObjectives/Level1" would also take in the characters of Level10.
            if (character && o->path().rfind(level(n) + "/", 0) == 0)
                out.push_back(o);
        }
        return out;
    }

    GameRun game;
};

TEST(NavigationMesh, IsBakedFromTheGameplaySceneAsItIsNow) {
    const auto assets = assetsRoot();
    const std::string scene = readText(assets / "scenes" / "Gameplay.json");
    // A missing or empty scene text is caught here, so that it is not reported below as a stale
    // mesh.
    ASSERT_FALSE(scene.empty());
    EXPECT_NO_THROW(NavMesh::loadForScene((assets / "nav" / "Gameplay.navmesh").string(), scene))
        << "the gameplay scene changed since its mesh was baked: run tools/scenegen with "
           "--navbake";
}

TEST_F(GameplayWorld, EveryCharacterCanWalkToEachOfItsTargets) {
    ASSERT_TRUE(nav().hasMesh());
    int characters = 0;
    for (Object* o : game.everyObject()) {
        // The two kinds of character keep their targets in separate classes, so the list is copied
        // from whichever is present. Objects that are neither are skipped before they are counted.
        std::vector<Ref<Object>> targets;
        if (auto* a = o->get<AnimalAIUpdated>())
            targets = a->animalTargetForNevMesh;
        else if (auto* h = o->get<HumanAI>())
            targets = h->animalTargetForNevMesh;
        else
            continue;
        ++characters;
        ASSERT_FALSE(targets.empty()) << o->path();
        for (const Ref<Object>& t : targets) {
            ASSERT_TRUE(t) << o->path();
            EXPECT_TRUE(t->activeSelf()) << t->path();
            // Only the sign matters here: 0 is a good answer, for a target at the character's own
            // place, and -1 means that no path gets there.
            EXPECT_GE(walk(nav(), o->transform().position(), t->transform().position()), 0.f)
                << o->path() << " cannot reach " << t->path();
        }
    }
    // The exact count shows that the loop met every expected character and passed over none.
    // Adding or removing one in the scene means changing this number.
    EXPECT_EQ(characters, 23);  // levels 1, 4 to 10: 2 + 3 + 2 + 3 + 3 + 3 + 3 + 4
}

TEST_F(GameplayWorld, CharactersCarryWhatTheirBehaviourPlaysAndSteers) {
    for (Object* o : game.everyObject()) {
        const auto* animal = o->get<AnimalAIUpdated>();
        const auto* human = o->get<HumanAI>();
        if (!animal && !human)
            continue;
        const std::string who = o->path();
        // Both branches name fields of the same type, so the references bind to the character's
        // own lists and the checks below serve either kind.
        const auto& clips = animal ? animal->animations_name : human->animations_name;
        const auto& sounds = animal ? animal->animationSounds : human->animationSounds;
        EXPECT_TRUE(o->hasTag(animal ? "Enemy" : "Human")) << who;
        EXPECT_EQ(o->layer(), 22) << who << ": its near-target routine would never act";
        EXPECT_TRUE(o->get<NavAgent>()) << who;
        EXPECT_TRUE(o->get<MinimapMarker>()) << who;
        EXPECT_TRUE(o->findChild("RaycastPoint")) << who;
        EXPECT_TRUE(o->get<Collider>()) << who;
        // The body is asked of animals only; a human may go without one.
        if (animal) {
            EXPECT_TRUE(o->get<RigidBody>()) << who;
        }
        const auto* source = o->get<AudioSource>();
        ASSERT_TRUE(source) << who;
        EXPECT_TRUE(source->clip()) << who << ": the routine's near sound";
        // The size is asserted before the list is indexed. Of the three places only the first and
        // last must hold a sound, so the middle one may be empty.
        ASSERT_EQ(sounds.size(), 3u) << who;
        EXPECT_TRUE(sounds[0] && sounds[2]) << who << ": the roar and run sounds";
        const auto* player = o->get<AnimationPlayer>();
        ASSERT_TRUE(player) << who;
        ASSERT_EQ(clips.size(), 7u) << who;
        // Clips are matched by name, so a renamed clip shows up here rather than as a character
        // that does not move in play.
        for (const std::string& clip : clips)
            EXPECT_TRUE(player->hasClip(clip)) << who << " has no clip " << clip;
    }
}

// Characters look ahead from their ray origin: the tiger standing in front of one is seen,
// whatever the kind of character.
TEST(SightRays, MeetTheTigerInFrontOfEachKindOfCharacter) {
    // The HUD names the goals of these levels as deer, poachers, boar and buffalo, so both animals
    // and humans are looked at. Each level is started in a game of its own to make its characters
    // active.
    for (int n : {1, 5, 6, 9}) {
        GameRun game;
        game.startLevel(n);
        game.run(0.1f);
        Object& tiger = game.at("Tiger");
        // A kinematic body is not moved by gravity or contacts, so the tiger stays where it is put
        // until the ray is cast.
        tiger.get<RigidBody>()->setKinematic(true);
        std::vector<Object*> characters;
        for (Object* o : game.everyObject()) {
            if ((o->get<AnimalAIUpdated>() || o->get<HumanAI>()) && o->activeInHierarchy())
                characters.push_back(o);
        }
        ASSERT_FALSE(characters.empty());
        // All agents are stopped before the first character is tested, otherwise those waiting
        // their turn could walk off or into another's line of sight.
        for (Object* o : characters)
            o->get<NavAgent>()->setEnabled(false);  // each stands still while it is looked at
        for (Object* o : characters) {
            const Transform& eye = o->findChild("RaycastPoint")->transform();
            Vec3 ahead = eye.position() + o->transform().forward() * 5.f;
            // The point five metres ahead is taken from the ray origin, but its height from the
            // character's own position. The tiger thus stands level with the character instead of
            // hanging at the height of its eye.
            ahead.y = o->transform().position().y;
            tiger.transform().setPosition(ahead);
            game.frame();
            game.frame();
            // The ray is ten metres long and the tiger is five away, so reach is not in question.
            // The first thing hit must carry the player's tag; anything in between, the
            // character's own collider included, fails the check below.
            const auto hit = PhysicsWorld::of(game.world())
                                 ->raycast(eye.position(), o->transform().forward(), 10.f);
            ASSERT_TRUE(hit) << o->path() << " sees nothing";
            EXPECT_TRUE(hit->object->hasTag("Player"))
                << o->path() << " sees " << hit->object->path() << " instead of the tiger";
        }
    }
}

TEST_F(GameplayWorld, TheTigerIsWiredForMovingAttackingAndShowingItsSkin) {
    Object& tiger = game.at("Tiger");
    EXPECT_TRUE(tiger.hasTag("Player"));
    ASSERT_TRUE(tiger.get<RigidBody>());
    EXPECT_TRUE(tiger.get<RigidBody>()->isKinematic()) << "held still until play starts";
    EXPECT_TRUE(tiger.get<CharacterMotor>());
    EXPECT_TRUE(tiger.get<AudioSource>());
    const Animator* animator = tiger.get<Animator>();
    ASSERT_TRUE(animator && animator->controller());
    // The chain is followed as the data links it: the trigger names a clip, and the controller's
    // table finds the clip by that name. Each link is asserted before the next is read.
    const AnimatorTrigger* attack = animator->controller()->trigger("JumpAttack");
    ASSERT_TRUE(attack);
    const Clip* clip = animator->controller()->table()->find(attack->clip);
    ASSERT_TRUE(clip && !clip->events.empty());
    // The list was found not to be empty just above, so back() is valid. The event has to be the
    // last one, not merely present.
    EXPECT_EQ(clip->events.back().call, "EndOfAttack") << "the tiger would attack only once";
    EXPECT_TRUE(animator->controller()->trigger("Swimming"));

    Object& hitBox = game.at("Tiger/HitBox");
    EXPECT_TRUE(hitBox.get<AttackingHandler>());
    ASSERT_TRUE(hitBox.get<Collider>());
    EXPECT_TRUE(hitBox.get<Collider>()->isTrigger);

    auto* control = tiger.get<ThirdPersonUserControl>();
    ASSERT_TRUE(control);
    // These are the values a player starts with: no attack under way and no bones gathered.
    EXPECT_FALSE(control->attackstarted);
    EXPECT_EQ(control->boneCounter, 0);
    EXPECT_EQ(control->StartPointsLevels.size(), 10u);
    EXPECT_EQ(control->HomesToActive.size(), 3u);
    const auto& tigers = game.world().findObjectOfType<GameManager>()->tigers;
    ASSERT_EQ(tigers.size(), 4u);
    // Each skin must be a direct child of the tiger, so that it moves with it whichever one is
    // shown.
    for (const Ref<Object>& skin : tigers)
        EXPECT_EQ(skin->parent(), &tiger) << skin->path();
}

TEST_F(GameplayWorld, TheMeatTemplateIsATriggerTheTigerCanEnter) {
    // The meat is made from its template, since this is about what a newly dropped piece carries.
    // The place does not matter, as only its tag and collider are read.
    Object* meat = game.scenes().instantiate("Meat", Vec3(0.f), identityRotation());
    ASSERT_TRUE(meat);
    EXPECT_TRUE(meat->hasTag("Meat"));
    const Collider* volume = meat->get<Collider>();
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->isTrigger);
}

// A player who goes straight for the objective, at the tiger's running pace, needs at most
// half of the level's time: the walk from the start to each character in turn and on to the
// level's goal, a few seconds for each kill, and the wait for the meat.
TEST_F(GameplayWorld, EveryLevelCanBeMetInHalfItsTimeLimit) {
    const auto& limits = game.at("Canvas/HUD/TimeDisplay").get<TimeTrialScript>()->leveltime;
    // Level n is looked up at n - 1, so all ten entries must be there before the loop starts.
    ASSERT_EQ(limits.size(), 10u);
    const float pace = game.at("Tiger").get<CharacterMotor>()->runSpeed;
    // Allowances in seconds, added to the running time: one for each character killed, the other
    // once for a level that ends at a house.
    constexpr float kSecondsPerKill = 6.f, kMeatDrop = 3.f;
    for (int n = 1; n <= 10; ++n) {
        if (n == 3)
            continue;  // the bone hunt runs for its whole time; see below
        Vec3 at = place("StartPoints/Level" + std::to_string(n));
        std::vector<Object*> left = charactersOf(n);
        float metres = 0.f, seconds = 0.f;
        while (!left.empty()) {
            // The next character is the nearest in a straight line, while the leg is then measured
            // along the mesh. The tour is therefore a plausible one, not the shortest possible.
            auto next = std::min_element(left.begin(), left.end(), [&](Object* a, Object* b) {
                return flatDistance(at, a->transform().position()) <
                       flatDistance(at, b->transform().position());
            });
            const float leg = walk(nav(), at, (*next)->transform().position());
            // This must come before the sum: a leg of -1 would otherwise shorten the tour and hide
            // a character that cannot be reached.
            ASSERT_GE(leg, 0.f) << "level " << n << ": " << (*next)->path() << " out of reach";
            metres += leg;
            seconds += kSecondsPerKill;
            at = (*next)->transform().position();
            // Erasing makes the iterator invalid, so the character's position is copied into the
            // starting place of the next leg first.
            left.erase(next);
        }
        // Level 2 ends at the partner and other levels at their house, if they have one. With
        // neither the goal stays empty and the tour ends at the last character.
        std::string goal;
        if (n == 2)
            goal = level(n) + "/Tigress/Partner";
        else if (game.world().findByPath(level(n) + "/HomeGoal/House"))
            goal = level(n) + "/HomeGoal/House";
        if (!goal.empty()) {
            const float leg = walk(nav(), at, place(goal));
            ASSERT_GE(leg, 0.f) << "level " << n << ": " << goal << " out of reach";
            metres += leg;
            seconds += n == 2 ? 0.f : kMeatDrop;
        }
        seconds += metres / pace;
        // With two kills and a 60 metre tour at, say, 8 metres a second, the need is 12 + 7.5 =
        // 19.5 seconds, so the limit would have to be at least 39.
        EXPECT_LE(seconds, limits[size_t(n) - 1] / 2) << "level " << n;
        // A level with no characters and no goal would come to 0 seconds and meet any limit, so
        // that case is failed here.
        EXPECT_GT(seconds, 0.f) << "level " << n << " asks nothing of the player";
    }
}

// The hunt shows ten of its bones at random: even when the draw shows the ten farthest from
// the start, a player gathers them all, nearest first, in three quarters of the time.
TEST_F(GameplayWorld, TheBoneHuntCanGatherEvenTheFarthestTenBones) {
    // Index 2 is level 3, as the list starts with level 1.
    const float limit = game.at("Canvas/HUD/TimeDisplay").get<TimeTrialScript>()->leveltime[2];
    const float pace = game.at("Tiger").get<CharacterMotor>()->runSpeed;
    const Vec3 start = place("StartPoints/Level3");
    std::vector<Vec3> bones;
    for (auto& b : game.at(level(3) + "/BoneManager").children()) {
        EXPECT_TRUE(b->hasTag("Bone")) << b->path();
        EXPECT_TRUE(b->get<MinimapMarker>()) << b->path();
        bones.push_back(b->transform().position());
    }
    // There must be at least twice as many bones as are shown, which also makes sure that the cut
    // to ten below only ever shortens the list.
    ASSERT_GE(bones.size(), 20u);
    // Sorted farthest first by straight distance from the start, so that keeping the first ten
    // keeps the worst draw.
    std::sort(bones.begin(), bones.end(), [&](const Vec3& a, const Vec3& b) {
        return flatDistance(start, a) > flatDistance(start, b);
    });
    bones.resize(10);
    Vec3 at = start;
    float metres = 0.f;
    while (!bones.empty()) {
        // The order changes here: the farthest ten are visited nearest first, measured anew from
        // each bone reached.
        auto next = std::min_element(bones.begin(), bones.end(), [&](auto& a, auto& b) {
            return flatDistance(at, a) < flatDistance(at, b);
        });
        const float leg = walk(nav(), at, *next);
        ASSERT_GE(leg, 0.f) << "a bone lies out of reach";
        metres += leg;
        at = *next;
        bones.erase(next);
    }
    // Only running is counted, with no allowance for picking up. A limit of 60 seconds would leave
    // 45 for the whole tour.
    EXPECT_LE(metres / pace, limit * 0.75f);
}

}  // namespace
}  // namespace stripes::test

// Each level's objective can be met in the scene as it is: the level starts from its
// objective's OK, the player does what the level asks (the kills through the characters' own
// hit entry, the tiger put where it has to go), the completion dialog opens with the reward
// and the next level unlocked, and its Next leads on (after level 10, back to the menu). The
// clock, placed on the HUD, counts only during play. The relay the scene holds for a binding
// completes the level once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Send.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/TimeTrialScript.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"
#include "game/player/ThirdPersonUserControl.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

enum class Path { Hunt, Partner, Bones, MeatHome };

struct Case {
    int level;
    Path path;
};

std::string PrintToString(const Case& c) {
    return "Level" + std::to_string(c.level);
}

class ObjectivePath : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        game = std::make_unique<GameRun>();
        game->load("MainMenu");
        Preferences::setInt("totalLevels", level());
        game->startLevel(level());
        if (level() == 3)
            game->press("ActiveControlsDirect");
        game->run(0.5f);
        tiger = game->world().findObjectOfType<ThirdPersonUserControl>();
        ASSERT_TRUE(tiger);
    }

    int level() const { return GetParam().level; }
    std::string content() const { return "LevelObjectives/Level" + std::to_string(level()); }

    // Puts the tiger (held by a kinematic body, as a scripted move would) where it must go.
    void putTigerAt(const Vec3& place) {
        tiger->object().get<RigidBody>()->setKinematic(true);
        tiger->transform().setPosition(place);
        game->run(0.1f);
    }

    // Every character of the level, each struck twice: the tiger's own hit path for animals,
    // the human's hit entry for humans (the tiger's body contact leads there).
    int killAll() {
        int killed = 0;
        for (Object* o : game->everyObject()) {
            if (!o->activeInHierarchy() || o->path().rfind(content() + "/", 0) != 0)
                continue;
            if (o->get<AnimalAIUpdated>()) {
                tiger->AttackedByPlayer(*o);
                tiger->AttackedByPlayer(*o);
                ++killed;
            } else if (auto* human = o->get<HumanAI>()) {
                human->AttackedByPlayer();
                human->AttackedByPlayer();
                ++killed;
            }
        }
        return killed;
    }

    std::vector<Object*> shownTagged(const std::string& tag) {
        std::vector<Object*> out;
        for (Object* o : game->everyObject()) {
            if (o->activeInHierarchy() && o->hasTag(tag))
                out.push_back(o);
        }
        return out;
    }

    bool completed() { return game->shown("Canvas/CompleteDialog"); }

    std::unique_ptr<GameRun> game;
    ThirdPersonUserControl* tiger = nullptr;
};

TEST_P(ObjectivePath, CanBeMetAndPaysTheReward) {
    switch (GetParam().path) {
        case Path::Hunt:
            EXPECT_GE(killAll(), level() == 1 || level() == 5 ? 2 : 3);
            break;
        case Path::Partner:
            putTigerAt(game->at(content() + "/Tigress/Partner").transform().position());
            EXPECT_TRUE(game->shown(content() + "/PartnerEnding"));
            break;
        case Path::Bones: {
            const auto bones = shownTagged("Bone");
            ASSERT_EQ(bones.size(), 10u) << "the hunt shows ten bones";
            for (size_t i = 0; i < 5; ++i)
                putTigerAt(bones[i]->transform().position());
            EXPECT_EQ(Preferences::getInt("BoneGet"), 5);
            EXPECT_EQ(game->at("Canvas/HUD/BoneCounter/Count").get<Text>()->text, "5");
            TimeTrialScript::currenttime = 0.2f;  // the rest of the hunt, at once
            ASSERT_TRUE(game->runUntil([&] { return game->shown("Canvas/BonesStats"); }, 2.f));
            game->press("ActiveHouseEndingScenerio");
            EXPECT_EQ(Preferences::getInt("SetHome"), 1);
            EXPECT_TRUE(game->shown("Homes/Home1"));
            EXPECT_TRUE(game->shown("HouseActiveScene"));
            break;
        }
        case Path::MeatHome: {
            EXPECT_GE(killAll(), 3);
            game->run(3.5f);  // each body leaves its meat as it goes
            const auto pieces = shownTagged("Meat");
            ASSERT_GE(pieces.size(), 3u);
            for (Object* piece : pieces)
                putTigerAt(piece->transform().position());
            ASSERT_TRUE(game->shown(content() + "/HomeGoal"));
            EXPECT_TRUE(game->shown("Tiger/CarriedMeat"));
            putTigerAt(game->at(content() + "/HomeGoal/House").transform().position());
            EXPECT_TRUE(game->shown(content() + "/HomeWithMeat"));
            EXPECT_FALSE(game->shown("Tiger"));
            break;
        }
    }
    ASSERT_TRUE(game->runUntil([&] { return completed(); }, 12.f)) << "no completion dialog";
    EXPECT_EQ(Preferences::getInt("UserCash"), 500);
    EXPECT_EQ(Preferences::getInt("totalLevels"), std::min(level() + 1, 10));
    EXPECT_EQ(game->at("Canvas/CompleteDialog/Panel/RewardText").get<Text>()->text, "500");
    EXPECT_FALSE(game->shown("Canvas/FailDialog"));

    // Next goes on to the following level, and after the last one back to the main menu.
    game->press("OnNextButtonClick");
    EXPECT_EQ(Preferences::getInt("CurrentLevel"), level() + 1);
    EXPECT_EQ(game->activeScene(), level() < 10 ? "Gameplay" : "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Levels, ObjectivePath,
                         ::testing::Values(Case{1, Path::Hunt}, Case{2, Path::Partner},
                                           Case{3, Path::Bones}, Case{4, Path::MeatHome},
                                           Case{5, Path::Hunt}, Case{6, Path::Hunt},
                                           Case{7, Path::MeatHome}, Case{8, Path::Hunt},
                                           Case{9, Path::Hunt}, Case{10, Path::MeatHome}),
                         [](const auto& info) { return PrintToString(info.param); });

// The goals that hold the tiger where it touches them (the partner, the den's door) take it
// when its middle comes within 0.4 of their place, from whichever side it comes, so a player
// (or a script) who walks to the place is taken there and not stopped short of it.
// How far a point is from a box collider as it stands in the world (0 inside it).
float gapTo(const BoxCollider& box, const Vec3& point) {
    const Vec3 local = box.object().transform().inverseTransformPoint(point) - box.center;
    return glm::length(glm::max(glm::abs(local) - box.size * 0.5f, Vec3(0.f)));
}

// A goal takes the tiger as it walks up and touches it as drawn (the tigress's body, the
// den's doorway), from every side it can be come at, and not while a gap is left between.
TEST(GoalVolumes, TakeTheTigerAsItWalksUpAndTouchesTheGoalAsDrawn) {
    struct Goal {
        int level;
        std::string volume, solid, reached;
        std::vector<float> sides;  // degrees round from the goal's facing, where the tiger starts
    };
    const std::string two = "LevelObjectives/Level2/", four = "LevelObjectives/Level4/";
    const Goal goals[] = {
        {2,
         two + "Tigress/Partner",
         two + "Tigress",
         two + "PartnerEnding",
         {0.f, 60.f, 120.f, 180.f, 240.f, 300.f}},
        {4,
         four + "HomeGoal/House",
         four + "HomeGoal/Den",
         four + "HomeWithMeat",
         {-45.f, 0.f, 45.f}},
    };
    constexpr float kNose = 1.15f;  // how far the tiger's nose reaches ahead of its middle
    for (const Goal& g : goals) {
        for (float side : g.sides) {
            SCOPED_TRACE(g.volume + " from " + std::to_string(int(side)) + " degrees");
            GameRun game;
            game.startLevel(g.level);
            game.at(g.volume).parent()->setActive(true);  // the den shows after the meat
            const Transform& goal = game.at(g.volume).transform();
            const BoxCollider& solid = *game.at(g.solid).get<BoxCollider>();
            const Vec3 from =
                glm::angleAxis(glm::radians(side), Vec3(0.f, 1.f, 0.f)) * goal.forward();
            Object& tiger = game.at("Tiger");
            tiger.transform().setPosition(goal.position() + from * 4.5f + Vec3(0.f, 0.3f, 0.f));
            tiger.transform().setRotation(glm::quatLookAtLH(-from, Vec3(0.f, 1.f, 0.f)));
            const bool taken = game.runUntil(
                [&] {
                    game.driver().steer(goal.position() - tiger.transform().position());
                    return game.shown(g.reached);
                },
                4.f);
            ASSERT_TRUE(taken) << "the tiger walked up and was not taken";
            const Transform& t = tiger.transform();
            const Vec3 nose = t.position() + t.forward() * kNose + Vec3(0.f, 0.6f, 0.f);
            EXPECT_LT(gapTo(solid, nose), 0.4f) << "taken while still short of it";
        }
    }
}

// The clock is the HUD's time display: it waits for the objective's OK, counts during play,
// stands still while paused, and fails the level when it runs out.
TEST(LevelClock, CountsOnlyDuringPlayAndFailsTheLevelWhenItRunsOut) {
    GameRun game;
    game.loadLevel(5);
    game.run(2.f);
    const float limit = game.at("Canvas/HUD/TimeDisplay").get<TimeTrialScript>()->leveltime[4];
    EXPECT_FALSE(game.shown("Canvas/HUD/TimeDisplay"));
    game.press("OkButtonSetup");
    game.run(1.f);
    EXPECT_NEAR(TimeTrialScript::currenttime.get(), limit - 1.f, 0.1f);
    game.press("OnPauseButtonClick");
    const float paused = TimeTrialScript::currenttime.get();
    EXPECT_TRUE(game.shown("Canvas/PauseDialog"));
    game.run(1.f);
    EXPECT_FLOAT_EQ(TimeTrialScript::currenttime.get(), paused);
    game.press("OnResumeButtonClick");
    EXPECT_TRUE(game.shown("Canvas/HUD/Controls"));
    TimeTrialScript::currenttime = 0.2f;
    ASSERT_TRUE(game.runUntil([&] { return game.shown("Canvas/FailDialog"); }, 6.f));
    EXPECT_EQ(Preferences::getInt("UserCash"), 0);
}

// The relay the scene holds for a binding (a button, a clip's event) completes the level on the
// objectives' route, reached by its name as a binding reaches it: the image at once, the dialog
// with the reward and the next level at 3.5 s. It leaves the HUD to whoever bound it, and a
// second call (a second binding, or an objective met as well) is ignored, so the reward is paid
// once. None is bound in the shipped scene: every objective already completes its level.
TEST(LevelEndings, TheSceneBoundRelayCompletesTheLevelOnce) {
    GameRun game;
    game.load("MainMenu");
    Preferences::setInt("totalLevels", 4);
    game.startLevel(4);
    game.run(0.5f);
    Object& relay = game.at("GameEndingCalled");
    ASSERT_EQ(send(relay, "GameEndCalled"), 1);
    EXPECT_TRUE(game.at("Canvas/LevelCompleteImage").get<Image>()->enabled());
    EXPECT_TRUE(game.shown("Canvas/HUD/Controls"));
    game.run(3.f);
    EXPECT_FALSE(game.shown("Canvas/CompleteDialog"));
    LogCapture log;
    send(relay, "GameEndCalled");
    EXPECT_TRUE(log.contains("levelcompletebeforeAds ignored: this level has already ended"));
    ASSERT_TRUE(game.runUntil([&] { return game.shown("Canvas/CompleteDialog"); }, 1.f));
    EXPECT_FALSE(game.at("Canvas/LevelCompleteImage").get<Image>()->enabled());
    EXPECT_EQ(game.at("Canvas/CompleteDialog/Panel/RewardText").get<Text>()->text, "500");
    EXPECT_EQ(Preferences::getInt("totalLevels"), 5);
    game.run(4.f);
    EXPECT_EQ(Preferences::getInt("UserCash"), 500);
    EXPECT_FALSE(game.shown("Canvas/FailDialog"));
}

}  // namespace
}  // namespace stripes::test

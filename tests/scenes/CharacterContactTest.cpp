// Characters are solid to each other: the tiger walking into a deer stops at its flank, nose
// and all, instead of passing into it.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/npc/AnimalAIUpdated.h"
#include "tests/support/GameRun.h"

namespace stripes::test {
namespace {

TEST(CharacterContact, TheTigerStopsAtADeersFlank) {
    for (float side : {0.f, 90.f, 180.f}) {
        SCOPED_TRACE(side);
        GameRun game;
        game.startLevel(1);
        game.run(0.2f);
        Object& deer = game.at("LevelObjectives/Level1/Animals/Deer1");
        deer.get<AnimalAIUpdated>()->setEnabled(false);  // it stands while it is walked into
        deer.get<NavAgent>()->setEnabled(false);
        const Vec3 at = deer.transform().position();
        const Vec3 from =
            glm::angleAxis(glm::radians(side), Vec3(0.f, 1.f, 0.f)) * Vec3(1.f, 0.f, 0.f);
        Object& tiger = game.at("Tiger");
        tiger.transform().setPosition(at + from * 4.f + Vec3(0.f, 0.3f, 0.f));
        for (int i = 0; i < 150; ++i) {
            game.driver().steer(at - tiger.transform().position());
            game.frame();
        }
        const float radius = deer.get<CapsuleCollider>()->radius;
        const Transform& t = tiger.transform();
        const Vec3 nose = t.position() + t.forward() * 1.1f;
        const Vec2 gap(nose.x - at.x, nose.z - at.z);
        EXPECT_GT(glm::length(gap), radius - 0.1f) << "the tiger's head went into the deer";
    }
}

}  // namespace
}  // namespace stripes::test

// Steering by keyboard under the follow camera, as a player feels it: the turn grows with how
// long a key is held, at a capped rate, and the back key brings the tiger back toward the
// screen in a straight line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PlayerWorld.h"
#include "engine/gameplay/GameplaySystem.h"

namespace stripes::test {
namespace {

// The tiger in play, facing +Z with the camera settled behind it.
struct Rig {
    Rig() {
        w.build();
        w.tiger->transform().setRotation(identityRotation());
        w.world.frame(0.02f);
        w.control->ActiveControls();
        w.run(2.f);
    }
    float yawDegrees() const {
        const Vec3 f = w.tiger->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Holds the keys for `seconds`, lets go and lets the turn settle; the heading it leaves.
    float turnAfterHolding(std::initializer_list<Key> keys, float seconds) {
        for (Key k : keys)
            w.input.feedKey(k, true);
        w.run(seconds);
        for (Key k : keys)
            w.input.feedKey(k, false);
        w.run(1.f);
        return yawDegrees();
    }

    PlayerWorld w;
    GameplaySystem gameplay{w.world};
};

TEST(Steering, TheTurnGrowsSmoothlyWithHowLongTheKeyIsHeld) {
    struct Hold {
        float seconds, least, most;  // degrees turned
    };
    float last = 0.f;
    for (const Hold& h :
         {Hold{0.15f, 15.f, 45.f}, Hold{0.3f, 35.f, 80.f}, Hold{0.5f, 55.f, 90.f}}) {
        SCOPED_TRACE("D held " + std::to_string(h.seconds) + " s");
        auto rig = std::make_unique<Rig>();
        const float turned = rig->turnAfterHolding({Key::D}, h.seconds);
        EXPECT_GE(turned, h.least);
        EXPECT_LE(turned, h.most) << "no quarter turn from half a second";
        EXPECT_GT(turned, last + 5.f) << "longer turns further";
        last = turned;
    }
}

TEST(Steering, HeldWithForwardTheTurnRateIsCapped) {
    Rig rig;
    rig.w.input.feedKey(Key::W, true);
    rig.w.input.feedKey(Key::D, true);
    rig.w.run(1.f);
    const float before = rig.yawDegrees();
    rig.w.run(0.5f);
    const float rate = (rig.yawDegrees() - before) / 0.5f;
    EXPECT_GT(rate, 10.f) << "forward and right together keep turning";
    EXPECT_LT(rate, 160.f) << "never faster than the tiger's turn speed";
}

TEST(Steering, HoldingBackTurnsTheTigerToFaceTheScreenAndNoFurther) {
    Rig rig;
    rig.w.input.feedKey(Key::S, true);
    rig.w.run(2.f);
    const float turned = rig.yawDegrees();
    rig.w.run(2.f);
    Vec3 view = rig.w.camera->transform().forward();
    view = glm::normalize(Vec3(view.x, 0.f, view.z));
    EXPECT_LT(glm::dot(rig.w.tiger->transform().forward(), view), -0.99f)
        << "it comes back toward the camera";
    EXPECT_NEAR(rig.yawDegrees(), turned, 1.f) << "and runs straight, not in circles";
}

}  // namespace
}  // namespace stripes::test

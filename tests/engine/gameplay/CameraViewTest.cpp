// What the follow camera keeps in view: it does not swing round after a target that turns
// back toward it, scenery and trees' crowns never come between it and the target, and a shot
// takes it to a fixed view of a scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/gameplay/CameraShot.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/ViewBlocker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace stripes::test {
namespace {

class CameraView : public ::testing::Test {
  protected:
    CameraView() {
        world.awaken(tiger);  // at the origin facing +Z
        camera.setTarget(&tiger);
        world.awaken(cameraObject);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    Vec3 cameraAt() const { return cameraObject.transform().position(); }
    Vec3 pivot() const {
        return tiger.transform().position() + Vec3(0.f, camera.lookAtHeight, 0.f);
    }
    float headingDegrees() const {
        const Vec3 back = pivot() - cameraAt();
        return glm::degrees(std::atan2(back.x, back.z));
    }
    Object& wall(Vec3 at, Vec3 size) {
        Object& o = world.create("Tree");
        o.transform().setPosition(at);
        o.add<BoxCollider>().size = size;
        world.awaken(o);
        return o;
    }

    // A tree as the world's pines are: a trunk box, and a crown the camera keeps out of, a
    // pointed cone `crown` across its bottom at 1.4 m and 2.2 m tall.
    struct Tree {
        Vec3 foot;
        ViewBlocker* crown;
        static constexpr float kRadius = 1.9f, kBottom = 1.4f, kHeight = 2.2f;
        // Whether a point is in the leaves, worked out here from the shape as drawn.
        bool holds(Vec3 p) const {
            const float up = p.y - foot.y - kBottom;
            const float across = glm::length(Vec2(p.x - foot.x, p.z - foot.z));
            return up >= 0.f && up <= kHeight && across <= kRadius * (1.f - up / kHeight);
        }
    };
    Tree tree(Vec3 foot) {
        Object& o = world.create("Tree");
        o.transform().setPosition(foot);
        auto& trunk = o.add<BoxCollider>();
        trunk.center = Vec3(0.f, 3.f, 0.f);
        trunk.size = Vec3(0.9f, 6.f, 0.9f);
        auto& crown = o.add<ViewBlocker>();
        crown.center = Vec3(0.f, Tree::kBottom + Tree::kHeight / 2.f, 0.f);
        crown.radius = Tree::kRadius;
        crown.topRadius = 0.f;
        crown.height = Tree::kHeight;
        world.awaken(o);
        return {foot, &crown};
    }
    // Whether leaves come between the camera and the point it looks at.
    bool leavesInTheWay(const Tree& t) const {
        for (int i = 0; i <= 200; ++i) {
            if (t.holds(glm::mix(cameraAt(), pivot(), float(i) / 200.f)))
                return true;
        }
        return false;
    }

    World world;
    PhysicsWorld physics{world};
    GameplaySystem gameplay{world};
    Object& tiger = world.create("Tiger");
    Object& cameraObject = world.create("Main Camera");
    FollowCamera& camera = cameraObject.add<FollowCamera>();
};

TEST_F(CameraView, ATargetThatTurnsBackRunsTowardTheScreen) {
    frames(100);
    ASSERT_NEAR(headingDegrees(), 0.f, 0.5f);
    // It turns round and runs back toward the camera for two seconds.
    tiger.transform().setRotation(eulerDegrees(Vec3(0.f, 180.f, 0.f)));
    for (int i = 0; i < 100; ++i) {
        tiger.transform().translateWorld(Vec3(0.f, 0.f, -0.12f));
        frames(1);
    }
    EXPECT_NEAR(headingDegrees(), 0.f, 0.5f) << "the camera stays on its side";
    EXPECT_LT(cameraAt().z, tiger.transform().position().z - 4.f) << "and backs away ahead of it";
}

TEST_F(CameraView, ATargetHeadingAwaySwingsTheCameraBehindIt) {
    frames(100);
    tiger.transform().setRotation(eulerDegrees(Vec3(0.f, 40.f, 0.f)));
    frames(200);
    EXPECT_NEAR(headingDegrees(), 40.f, 1.f);
}

TEST_F(CameraView, TheCameraSwingsTheShortWayRoundPastHalfATurn) {
    tiger.transform().setRotation(eulerDegrees(Vec3(0.f, 170.f, 0.f)));
    frames(300);
    ASSERT_NEAR(headingDegrees(), 170.f, 1.f);
    tiger.transform().setRotation(eulerDegrees(Vec3(0.f, -170.f, 0.f)));  // 20 degrees on
    frames(20);
    EXPECT_GT(std::abs(headingDegrees()), 170.f) << "on through 180, not back through 0";
    frames(300);
    EXPECT_NEAR(headingDegrees(), -170.f, 1.f);
}

TEST_F(CameraView, AnEmptyTargetStopsTheFollow) {
    frames(300);
    const Vec3 before = cameraAt();
    camera.setTarget(nullptr);
    tiger.transform().setPosition(Vec3(30.f, 0.f, 0.f));
    frames(20);
    EXPECT_EQ(cameraAt(), before);
}

TEST_F(CameraView, SceneryBetweenPullsTheCameraInAtOnceAndItEasesBackOut) {
    frames(300);
    const float free = glm::distance(cameraAt(), pivot());
    // A trunk right behind the tiger, where the camera stands.
    Object& trunk = wall(Vec3(0.f, 2.f, -3.f), Vec3(1.f, 4.f, 1.f));
    frames(1);
    const float pulled = glm::distance(cameraAt(), pivot());
    EXPECT_GT(cameraAt().z, -2.5f + camera.clearance - 0.05f) << "in front of the trunk at once";
    const auto view = physics.raycast(cameraAt(), pivot() - cameraAt(), pulled);
    EXPECT_FALSE(view) << "nothing between the camera and the tiger";

    trunk.setActive(false);
    frames(1);
    const float after = glm::distance(cameraAt(), pivot());
    EXPECT_GT(after, pulled);
    EXPECT_LT(after, pulled + 0.1f) << "eases out, no jump";
    frames(300);
    EXPECT_NEAR(glm::distance(cameraAt(), pivot()), free, 0.01f);
}

TEST_F(CameraView, EasingOutItStopsAtSceneryStillInTheWay) {
    frames(300);
    Object& trunk = wall(Vec3(0.f, 2.f, -2.f), Vec3(1.f, 4.f, 1.f));
    frames(1);
    const float first = glm::distance(cameraAt(), pivot());
    trunk.transform().setPosition(Vec3(0.f, 2.f, -4.f));  // further back, still in the way
    trunk.setActive(false);
    trunk.setActive(true);  // a static collider takes its new place when it enters again
    frames(1);
    const auto hit = physics.sphereCast(pivot(), cameraAt() - pivot(), camera.clearance, 10.f);
    ASSERT_TRUE(hit);
    float farthest = 0.f, last = first;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        const float d = glm::distance(cameraAt(), pivot());
        farthest = std::max(farthest, d);
        EXPECT_GE(d, last - 1e-4f) << "frame " << i << ": never back in";
        last = d;
    }
    EXPECT_NEAR(last, hit->distance, 0.01f) << "out to the trunk";
    EXPECT_LT(farthest, hit->distance + 0.01f) << "and not a frame beyond it";
}

TEST_F(CameraView, BackedAgainstAWallItHoldsItsNearestInsteadOfFlickering) {
    frames(300);
    wall(Vec3(0.f, 2.f, -0.8f), Vec3(4.f, 4.f, 0.2f));  // the hit is nearer than the camera comes
    for (int i = 0; i < 50; ++i) {
        frames(1);
        ASSERT_NEAR(glm::distance(cameraAt(), pivot()), 1.f, 1e-3f) << "frame " << i;
    }
}

TEST_F(CameraView, ACrownWhereTheCameraWouldStandPullsItInFrontOfTheCrown) {
    // Beside the way back from the tiger, the trunk is missed; its crown holds the place the
    // camera takes with nothing in the way.
    const Tree pine = tree(Vec3(0.8f, 0.f, -5.7f));
    pine.crown->setEnabled(false);  // the trunk alone, as a collider sees the tree
    frames(300);
    const float free = glm::distance(cameraAt(), pivot());
    ASSERT_TRUE(pine.holds(cameraAt())) << "the camera in the leaves";

    pine.crown->setEnabled(true);
    frames(1);
    EXPECT_FALSE(leavesInTheWay(pine)) << "out of the crown at once, with the tiger in view";
    EXPECT_LT(glm::distance(cameraAt(), pivot()), free - 1.f);
    frames(300);
    EXPECT_FALSE(leavesInTheWay(pine)) << "and it stays out";

    pine.crown->setEnabled(false);
    frames(300);
    EXPECT_NEAR(glm::distance(cameraAt(), pivot()), free, 0.01f) << "then eases back out";
}

TEST_F(CameraView, CharactersDoNotPullTheCameraIn) {
    frames(300);
    const Vec3 before = cameraAt();
    Object& deer = world.create("Deer");
    deer.transform().setPosition(Vec3(0.f, 1.f, -3.f));
    deer.add<RigidBody>().setKinematic(true);
    deer.add<BoxCollider>().size = Vec3(1.f, 2.f, 1.f);
    world.awaken(deer);
    frames(2);
    EXPECT_NEAR(glm::distance(cameraAt(), before), 0.f, 1e-3f);
}

TEST_F(CameraView, AShotTakesTheCameraToItsView) {
    frames(20);
    Object& scene = world.create("EndingScene");
    scene.setActive(false);
    Object& view = world.create("View", &scene);
    view.transform().setLocalPosition(Vec3(20.f, 4.f, 20.f));
    view.add<CameraShot>().lookAt = Vec3(0.f, -3.f, 5.f);
    world.awaken(scene);
    frames(5);
    EXPECT_FALSE(camera.framing()) << "a hidden scene takes nothing";

    scene.setActive(true);
    tiger.transform().setPosition(Vec3(-40.f, 0.f, 0.f));  // no longer followed
    frames(200);
    EXPECT_TRUE(camera.framing());
    EXPECT_EQ(camera.target(), nullptr);
    EXPECT_NEAR(glm::distance(cameraAt(), Vec3(20.f, 4.f, 20.f)), 0.f, 1e-3f);
    const Vec3 toSubject = glm::normalize(Vec3(20.f, 1.f, 25.f) - cameraAt());
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), toSubject), 0.9999f);

    camera.setTarget(&tiger);  // a new target ends the shot
    EXPECT_FALSE(camera.framing());
    frames(300);
    EXPECT_LT(glm::distance(cameraAt(), tiger.transform().position()), 8.f);
}

}  // namespace
}  // namespace stripes::test

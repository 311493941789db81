// The follow camera: behind and above its target, smoothed, held by a pause, and still once
// its target is cleared; and the lookup of the main camera.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/GameplaySystem.h"
#include "engine/gameplay/MainCamera.h"

namespace stripes::test {
namespace {

// Runs a follow camera in a small world and checks where it stands after a number of 0.02 second
// frames. The fixture puts the target at (10, 0, 5) and leaves the camera at the origin, so tests
// begin with a gap to close and measure how much of it is gone. Later cases take away the passing
// of time, the target, the camera's active state or the gameplay system, and expect the camera to
// hold still. The last test checks which tagged object is picked as the main camera.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class FollowCameraTest : public ::testing::Test {
  protected:
    FollowCameraTest() {
        // The tiger at (10, 0, 5) facing +X.
        tiger.transform().setPosition(Vec3(10.f, 0.f, 5.f));
        tiger.transform().setRotation(eulerDegrees(Vec3(0.f, 90.f, 0.f)));
        world.awaken(tiger);
        camera.setTarget(&tiger);
        world.awaken(cameraObject);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    Vec3 cameraAt() const { return cameraObject.transform().position(); }

    // Declaration order matters: the system and both objects are built from the world, so it comes
    // first and is destroyed last.
    World world;
    GameplaySystem gameplay{world};
    Object& tiger = world.create("Tiger");
    Object& cameraObject = world.create("Main Camera");
    FollowCamera& camera = cameraObject.add<FollowCamera>();
};

TEST_F(FollowCameraTest, SettlesBehindAndAboveTheTargetLookingAtIt) {
    // At damping 5, three seconds leave e^-15 of the gap, far below the tolerance.
    frames(150);  // three seconds
    expectNear(cameraAt(), Vec3(10.f - 6.f, 2.5f, 5.f));
    const Vec3 toLookPoint = glm::normalize(Vec3(10.f, 1.f, 5.f) - cameraAt());
    expectNear(cameraObject.transform().forward(), toLookPoint);
    EXPECT_GT(cameraObject.transform().up().y, 0.f) << "upright";
}

TEST_F(FollowCameraTest, DampingSmoothsTheFollow) {
    // The camera starts at the origin, so the share of the gap closed is a plain scale of this
    // point: 0.095 of it, about (0.38, 0.24, 0.48).
    const Vec3 wanted(4.f, 2.5f, 5.f);
    frames(1);
    // One 0.02 s frame at damping 5 closes 1 - e^-0.1 of the gap.
    expectNear(cameraAt(), wanted * (1.f - std::exp(-0.1f)));

    camera.damping = 0.f;  // none: it snaps
    frames(1);
    expectNear(cameraAt(), wanted);
}

TEST_F(FollowCameraTest, APausedGameHoldsTheCamera) {
    // Three frames leave about 74% of the gap open, so a camera that still moved under the pause
    // would show it.
    frames(3);
    const Vec3 before = cameraAt();
    world.clock().setTimeScale(0.f);
    frames(10);
    expectNear(cameraAt(), before, 1e-6f);
}

TEST_F(FollowCameraTest, AClearedTargetLeavesTheCameraWhereItIs) {
    frames(150);
    const Vec3 before = cameraAt();
    const Quat facing = cameraObject.transform().rotation();
    camera.clearTarget();
    EXPECT_EQ(camera.target(), nullptr);
    tiger.transform().setPosition(Vec3(-30.f, 0.f, 40.f));  // the tiger is put elsewhere
    frames(50);
    EXPECT_EQ(cameraAt(), before);
    EXPECT_EQ(cameraObject.transform().rotation(), facing);

    camera.setTarget(&tiger);  // and a new target is followed again
    frames(150);
    // The tiger still faces +X, so behind it is 6 less in x: -30 - 6 = -36.
    expectNear(cameraAt(), Vec3(-36.f, 2.5f, 40.f));
}

TEST_F(FollowCameraTest, ADestroyedTargetLeavesTheCameraWhereItIs) {
    frames(5);
    const Vec3 before = cameraAt();
    world.destroy(tiger);
    frames(5);
    // The camera must give null here, not a pointer to the destroyed object.
    EXPECT_EQ(camera.target(), nullptr);
    EXPECT_EQ(cameraAt(), before);
}

TEST_F(FollowCameraTest, AnInactiveCameraDoesNotFollow) {
    cameraObject.setActive(false);
    frames(5);
    EXPECT_EQ(cameraAt(), Vec3(0.f));
}

// With no GameplaySystem on the world nothing moves the camera, yet the target it was given stays
// set.
TEST(FollowCameraWithoutModule, KeepsItsTargetAndStaysPut) {
    World world;
    Object& tiger = world.create("Tiger");
    tiger.transform().setPosition(Vec3(5.f, 0.f, 0.f));
    Object& cam = world.create("Camera");
    cam.add<FollowCamera>().setTarget(&tiger);
    world.awaken(tiger);
    world.awaken(cam);
    world.frame(0.02f);
    EXPECT_EQ(cam.get<FollowCamera>()->target(), &tiger);
    EXPECT_EQ(cam.transform().position(), Vec3(0.f));
}

// --- The main camera ---------------------------------------------------------------------

TEST(MainCamera, IsTheFirstActiveObjectTaggedMainCamera) {
    World world;
    EXPECT_EQ(findMainCamera(world), nullptr);

    Object& rig = world.create("Rig");
    Object& off = world.create("Old Camera", &rig);
    off.setTag("MainCamera");
    rig.setActive(false);  // a tagged child under an inactive parent does not count
    Object& other = world.create("Minimap Camera");
    other.setTag("Untagged");
    Object& main = world.create("Main Camera");
    main.setTag("MainCamera");
    Object& second = world.create("Second Camera");
    second.setTag("MainCamera");
    // The old camera is not in this list because it is a child of the rig.
    for (Object* o : {&rig, &other, &main, &second})
        world.awaken(*o);
    EXPECT_EQ(findMainCamera(world), &main);

    main.setActive(false);
    EXPECT_EQ(findMainCamera(world), &second);
    rig.setActive(true);
    // The main camera is still inactive, and the old one comes before the second, so it wins once
    // its parent is active.
    EXPECT_EQ(findMainCamera(world), &off);
}

}  // namespace
}  // namespace stripes::test

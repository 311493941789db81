// Bodies: dynamic ones fall and rest on what is below, kinematic ones hold still, and
// objects that go inactive leave the physics world until they come back.
#include "tests/engine/physics/PhysicsFixture.h"

namespace stripes::test {
namespace {

class BodyTest : public PhysicsTest {
  protected:
    // The top of the ground is at y = 0, so a box one unit high rests with its centre at 0.5.
    BodyTest() { box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(20.f, 1.f, 20.f)); }
};

TEST_F(BodyTest, GravityPullsDownAsExpected) {
    EXPECT_EQ(physics.gravity(), Vec3(0.f, -9.81f, 0.f));
    Object& crate = bodyBox("Crate", Vec3(0.f, 50.f, 0.f), false);
    steps(50);  // one second of free fall
    // The exact fall is 4.905. Summing it in steps of 0.02 s gives 9.81 x 0.0004 x 1275 = 5.00,
    // and the tolerance leaves room for that difference.
    EXPECT_NEAR(crate.transform().position().y, 50.f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(crate.get<RigidBody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(BodyTest, KinematicBodyHoldsStillUnderGravityAndDynamicOneFallsOntoTheGround) {
    Object& tiger = bodyBox("Tiger", Vec3(-3.f, 3.f, 0.f), true);
    Object& crate = bodyBox("Crate", Vec3(3.f, 3.f, 0.f), false);
    steps(150);
    // Compared exactly: a kinematic body must not drift at all. The crate needs about 0.7 of the 3
    // seconds to fall its 2.5 units.
    EXPECT_EQ(tiger.transform().position(), Vec3(-3.f, 3.f, 0.f));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.transform().position().x, 3.f, 1e-3f);
    EXPECT_NEAR(glm::length(crate.get<RigidBody>()->velocity()), 0.f, 0.05f);
}

TEST_F(BodyTest, TurningKinematicStopsABodyAndTurningBackLetsItFall) {
    Object& crate = bodyBox("Crate", Vec3(0.f, 10.f, 0.f), false);
    RigidBody& body = *crate.get<RigidBody>();
    // After 0.4 s the crate moves at almost 4 units per second, so there is a real velocity for
    // the switch to clear.
    steps(20);
    body.setKinematic(true);
    EXPECT_EQ(body.velocity(), Vec3(0.f));
    const float held = crate.transform().position().y;
    steps(30);
    EXPECT_EQ(crate.transform().position().y, held);
    body.setKinematic(false);
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, VelocityMovesABodyWithoutGravity) {
    Object& bird = make("Bird", Vec3(0.f, 5.f, 0.f));
    RigidBody& body = bodyOn(bird, false);
    // Set before the object awakens, so no step runs with gravity on.
    body.useGravity = false;
    boxOn(bird, Vec3(1.f));
    world.awaken(bird);
    body.setVelocity(Vec3(2.f, 0.f, 0.f));
    steps(50);
    // 50 steps of 0.02 s at 2 units per second make 2 units.
    EXPECT_NEAR(bird.transform().position().x, 2.f, 1e-3f);
    EXPECT_NEAR(bird.transform().position().y, 5.f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 2.f, 1e-4f);
}

TEST_F(BodyTest, CodeMayMoveADynamicBody) {
    Object& crate = bodyBox("Crate", Vec3(0.f, 0.5f, 0.f), false);
    steps(10);
    crate.transform().setPosition(Vec3(5.f, 3.f, 5.f));
    steps(1);
    // After one step the crate is at the new place and already falling, so the move was taken over
    // and the simulation goes on from there.
    EXPECT_NEAR(crate.transform().position().x, 5.f, 1e-3f);
    EXPECT_LT(crate.transform().position().y, 3.f);
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.transform().position().z, 5.f, 1e-3f);
}

TEST_F(BodyTest, AnInactiveBodyNeitherFallsNorIsHit) {
    Object& crate = bodyBox("Crate", Vec3(0.f, 5.f, 0.f), false);
    steps(5);
    const Vec3 at = crate.transform().position();
    crate.setActive(false);
    EXPECT_EQ(physics.colliderCount(), 1u);  // the ground
    steps(20);
    EXPECT_EQ(crate.transform().position(), at);
    // The ray runs at the height where the crate stopped and would hit it if its collider were
    // still in the world.
    EXPECT_FALSE(physics.raycast(Vec3(-5.f, at.y, 0.f), Vec3(1.f, 0.f, 0.f), 10.f));
    crate.setActive(true);
    EXPECT_EQ(physics.colliderCount(), 2u);
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, AChildGoingInactiveTakesItsColliderOutOfTheBody) {
    Object& deer = make("Deer", Vec3(0.f, 0.5f, 0.f));
    bodyOn(deer, true);
    boxOn(deer, Vec3(1.f));
    // The position is relative to the deer, which puts the antlers' centre at y = 2. The ray at
    // that height passes above the deer's own box, which ends at 1.
    Object& antlers = make("Antlers", Vec3(0.f, 1.5f, 0.f), &deer);
    boxOn(antlers, Vec3(1.f));
    world.awaken(deer);
    const Vec3 from(-5.f, 2.f, 0.f), ahead(1.f, 0.f, 0.f);
    // A ray reports the object that has the collider, not the one with the body above it.
    EXPECT_EQ(physics.raycast(from, ahead, 10.f)->object, &antlers);
    antlers.setActive(false);
    EXPECT_FALSE(physics.raycast(from, ahead, 10.f));
    EXPECT_EQ(physics.raycast(Vec3(-5.f, 0.5f, 0.f), ahead, 10.f)->object, &deer);
    antlers.setActive(true);
    EXPECT_EQ(physics.raycast(from, ahead, 10.f)->object, &antlers);
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsCollidersStanding) {
    Object& crate = bodyBox("Crate", Vec3(0.f, 5.f, 0.f), false);
    // Without its body the crate counts as fixed scenery: it hangs at 5 and still stops rays.
    crate.get<RigidBody>()->setEnabled(false);
    steps(30);
    EXPECT_EQ(crate.transform().position().y, 5.f);
    EXPECT_EQ(physics.raycast(Vec3(-5.f, 5.f, 0.f), Vec3(1.f, 0.f, 0.f), 10.f)->object, &crate);
}

TEST_F(BodyTest, APhysicsWorldMadeLaterTakesInWhatIsAlreadyLive) {
    World other;
    Object& crate = other.create("Crate");
    crate.transform().setLocalPosition(Vec3(0.f, 3.f, 0.f));
    crate.add<RigidBody>();
    boxOn(crate, Vec3(1.f));
    Object& ground = other.create("Ground");
    ground.transform().setLocalPosition(Vec3(0.f, -0.5f, 0.f));
    boxOn(ground, Vec3(20.f, 1.f, 20.f));
    other.awaken(crate);
    other.awaken(ground);
    // Created after both objects are live, so it has to collect them itself. Declared after
    // `other`, it is also destroyed before the world it refers to.
    PhysicsWorld late(other);
    EXPECT_EQ(late.colliderCount(), 2u);
    for (int i = 0; i < 150; ++i)
        other.frame(0.02f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace stripes::test

// Collision enter: once per pair of touching colliders, to both sides, however long they rest
// on each other.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace stripes::test {
namespace {

using CollisionTest = PhysicsTest;

// Upper lands on Lower, not on the ground, so there are two touching pairs with two sides each.
// The journal's size of 4 rules out any further event in the 4 seconds.
TEST_F(CollisionTest, FallingBoxesHitEachPairOnceWhileTheyRest) {
    box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
    steps(1);
    bodyBox("Lower", Vec3(0.f, 1.f, 0.f), false);
    bodyBox("Upper", Vec3(0.f, 3.f, 0.f), false);
    steps(200);
    for (const char* line :
         {"Lower.hit(Ground)", "Ground.hit(Lower)", "Upper.hit(Lower)", "Lower.hit(Upper)"}) {
        EXPECT_EQ(count(line), 1) << line;
    }
    EXPECT_EQ(count("Upper.hit(Ground)"), 0);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(CollisionTest, AKinematicBodyDrivenIntoAWallHitsItOnce) {
    box("Wall", Vec3(3.f, 0.f, 0.f), Vec3(1.f, 4.f, 4.f));
    Object& cart = bodyBox("Cart", Vec3(0.f), true);
    steps(1);
    // Twenty moves of 0.1 bring the cart's centre to x = 2 and its front to 2.5, where the wall
    // begins.
    for (int i = 0; i < 20; ++i) {
        cart.transform().translateWorld(Vec3(0.1f, 0.f, 0.f));
        steps(1);
    }
    EXPECT_EQ(count("Cart.hit(Wall)"), 1);
    EXPECT_EQ(count("Wall.hit(Cart)"), 1);
    // Kinematic: the wall did not stop it.
    EXPECT_NEAR(cart.transform().position().x, 2.f, 1e-4f);
}

TEST_F(CollisionTest, ContactAfterAPartingIsANewHit) {
    box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
    steps(1);
    Object& ball = bodyBox("Ball", Vec3(0.f, 1.f, 0.f), false);
    steps(60);
    // At 6 units per second the ball is back after about 1.2 s, well within the 150 steps, and
    // lands a second time.
    ball.get<RigidBody>()->setVelocity(Vec3(0.f, 6.f, 0.f));
    steps(150);
    EXPECT_EQ(count("Ball.hit(Ground)"), 2);
}

TEST_F(CollisionTest, ABallRunningAlongTheGroundHitsItOnce) {
    box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(100.f, 1.f, 100.f));
    steps(1);
    Object& ball = make("Ball", Vec3(0.f, 1.f, 0.f));
    RigidBody& body = bodyOn(ball, false);
    body.freezeRotation = true;
    auto sphere = std::make_unique<SphereCollider>();
    sphere->radius = 0.5f;
    attach(ball, std::move(sphere));
    world.awaken(ball);
    // Driven as the character motor drives the tiger: a new velocity every step.
    for (int i = 0; i < 400; ++i) {
        // Starts from the current velocity so that y stays as gravity and the ground have made it.
        // At 5 units per second for 8 s the ball covers 40 units, short of the ground's edge at
        // 50.
        Vec3 v = body.velocity();
        v.x = 5.f;
        v.z = 3.f * std::sin(float(i) * 0.1f);
        body.setVelocity(v);
        steps(1);
    }
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(count("Ball.hit(Ground)"), 1);
}

TEST_F(CollisionTest, HitsNameTheBodyForCollidersBelowIt) {
    box("Ground", Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 10.f));
    steps(1);
    // The deer has a body but no collider of its own; the child's box is the one that touches.
    // Both events must still name the deer.
    Object& deer = make("Deer", Vec3(0.f, 2.f, 0.f));
    bodyOn(deer, false);
    Object& legs = make("Legs", Vec3(0.f, -0.5f, 0.f), &deer);
    boxOn(legs, Vec3(1.f));
    world.awaken(deer);
    steps(100);
    EXPECT_EQ(count("Deer.hit(Ground)"), 1);
    EXPECT_EQ(count("Ground.hit(Deer)"), 1);
    // Resting on its legs: the box under the body's origin.
    EXPECT_NEAR(deer.transform().position().y, 1.f, 0.05f);
}

}  // namespace
}  // namespace stripes::test

/*
 * Checks how a NavAgent plans a path over a navigation mesh and walks it frame by frame. A test
 * usually installs a mesh, places an agent, calls setDestination() and then runs frames until
 * hasPath() turns false, which marks arrival; the mesh has to be in place first, or the
 * destination is refused. Remaining distance, position and velocity are read along the way. The
 * groups cover distance, obstacles, the walk itself, stopping, and agents that are disabled or
 * have no navigation. Most distances are compared with a tolerance, while an agent that must not
 * move is compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/nav/NavWorld.h"

namespace stripes::test {
namespace {

// Distance in the horizontal plane. Height is left out so that a small vertical offset between the
// agent and the mesh does not count as a miss.
float ground(const Vec3& a, const Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// ---- remaining distance -------------------------------------------------------------------

class RemainingDistance : public NavWorld {};

TEST_F(RemainingDistance, IsKnownInTheFrameTheDestinationIsSet) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    // Before a destination is set the distance reads zero, the same value as on arrival; hasPath()
    // tells whether there is a path to walk.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    EXPECT_TRUE(agent.hasPath());
    // No frame has run yet, so the path of 35 - 5 = 30 units must have been planned inside
    // setDestination().
    EXPECT_NEAR(agent.remainingDistance(), 30.f, 0.3f);
    EXPECT_NEAR(ground(agent.destination(), Vec3(35, 0, 5)), 0.f, 0.05f);
}

TEST_F(RemainingDistance, ShrinksWhileWalkingAndIsZeroOnArrival) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 30)));
    const float start = agent.remainingDistance();
    float last = start;
    bool shrinking = true;
    const float took = runUntil(
        [&] {
            const float now = agent.remainingDistance();
            // Latches to false at the first increase, so one bad frame anywhere in the walk fails
            // the test. The slack of 1e-4 absorbs rounding.
            shrinking = shrinking && now <= last + 1e-4f;
            last = now;
            return !agent.hasPath();
        },
        30.f);
    EXPECT_TRUE(shrinking);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);
    EXPECT_NEAR(ground(agent.transform().position(), Vec3(35, 0, 30)), 0.f, 0.05f);
    // 3.5 units a second, plus speeding up and braking at 8 units per second squared.
    EXPECT_GT(took, start / 3.5f);
    // The route is about 39 units, or 11.2 s at full speed. Reaching 3.5 at 8 per second squared
    // takes 0.44 s and costs about 0.22 s against full speed, and braking costs the same, so 1.5 s
    // leaves ample room.
    EXPECT_LT(took, start / 3.5f + 1.5f);
    EXPECT_EQ(agent.velocity(), Vec3(0.f));
}

TEST_F(RemainingDistance, AnAgentAimedAgainEveryFrameStillArrives) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(20, 0, 5)));
    float last = agent.remainingDistance();
    int growing = 0;
    runUntil(
        [&] {
            // Requests the same destination before each reading, so the distance comes from a
            // renewed request. A repeat that threw the agent back or halted it would show up as
            // growth or as a missed arrival.
            agent.setDestination(Vec3(20, 0, 5));
            if (agent.remainingDistance() > last + 1e-4f)
                ++growing;
            last = agent.remainingDistance();
            return last < 0.01f;
        },
        10.f);
    EXPECT_EQ(growing, 0);
    EXPECT_NEAR(ground(agent.transform().position(), Vec3(20, 0, 5)), 0.f, 0.05f);
}

TEST_F(RemainingDistance, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    agent.stoppingDistance = 2.f;
    ASSERT_TRUE(agent.setDestination(Vec3(25, 0, 5)));
    runUntil([&] { return !agent.hasPath(); }, 10.f);
    // The path ends while the agent is still 2 units away, near x = 23 on this walk.
    EXPECT_NEAR(ground(agent.transform().position(), Vec3(25, 0, 5)), 2.f, 0.05f);
}

TEST_F(RemainingDistance, AgentMovedBySomeoneElseWalksOnFromItsNewPlace) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    frames(10);
    // Moves the transform behind the agent's back. After one frame the distance must be measured
    // from the new place, about sqrt(5^2 + 15^2) = 15.8, and not from where the agent had walked
    // to.
    agent.transform().setPosition(Vec3(30, 0, 20));
    frames(1);
    EXPECT_NEAR(agent.remainingDistance(), ground(Vec3(30, 0, 20), Vec3(35, 0, 5)), 0.3f);
    runUntil([&] { return !agent.hasPath(); }, 10.f);
    EXPECT_NEAR(ground(agent.transform().position(), Vec3(35, 0, 5)), 0.f, 0.05f);
}

// ---- paths around obstacles ---------------------------------------------------------------

class ObstaclePath : public NavWorld {};

TEST_F(ObstaclePath, GoesAroundABoxAndIsLongerThanTheStraightLine) {
    // A wall across the straight line, 16 units long.
    const Vec3 wallCenter(20, 1, 20), wallSize(2, 2, 16);
    useField({box(wallCenter, wallSize)});
    NavAgent& agent = agentAt(Vec3(5, 0, 20));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 20)));
    // Around either end of the wall: at least 2 * sqrt(15^2 + 8.5^2).
    EXPECT_GT(agent.remainingDistance(), 34.f);

    bool touchedWall = false;
    runUntil(
        [&] {
            const Vec3 p = agent.transform().position();
            // Tests the wall's footprint grown by 0.5 on each side: |x - 20| < 1.5 together with
            // |z - 20| < 8.5. The flag latches, so a brief cut across a corner is caught too.
            touchedWall = touchedWall || (std::abs(p.x - wallCenter.x) < wallSize.x / 2 + 0.5f &&
                                          std::abs(p.z - wallCenter.z) < wallSize.z / 2 + 0.5f);
            return !agent.hasPath();
        },
        20.f);
    EXPECT_FALSE(touchedWall);
    EXPECT_NEAR(ground(agent.transform().position(), Vec3(35, 0, 20)), 0.f, 0.05f);
}

TEST_F(ObstaclePath, ABoxHighAboveTheGroundIsNoObstacle) {
    // The box is centred at height 5 and is 2 tall, so its underside is 4 units above the ground.
    // It spans the same ground area as the wall in the previous test, but the route stays
    // straight.
    useField({box(Vec3(20, 5, 20), Vec3(2, 2, 16))});
    NavAgent& agent = agentAt(Vec3(5, 0, 20));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 20)));
    EXPECT_NEAR(agent.remainingDistance(), 30.f, 0.3f);
}

TEST_F(ObstaclePath, DestinationOffTheMeshIsRefusedAndTheOldPathKept) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    // The refused request must leave the earlier path untouched, so the distance still reads 30
    // afterwards.
    EXPECT_FALSE(agent.setDestination(Vec3(200, 0, 200)));
    EXPECT_NEAR(agent.remainingDistance(), 30.f, 0.3f);
}

// ---- walking over the ground --------------------------------------------------------------

class Walking : public NavWorld {};

TEST_F(Walking, FollowsTheHeightOfTheGround) {
    // A slope rising 4 units over 40 along +x.
    NavGeometry ramp;
    // Two samples per side make a single sloping patch. The heights 0 and 1 alternate along x and
    // are scaled by 4, so the ground is at y = 0.1 * x, which gives 0.5 at x = 5 and 3.5 at x =
    // 35.
    ramp.addHeightField(Vec3(0.f), 2, 40.f, 40.f, 4.f, {0.f, 1.f, 0.f, 1.f});
    nav.setMesh(NavMesh::bake(ramp));
    NavAgent& agent = agentAt(Vec3(5, 0.5f, 20));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 3.5f, 20)));
    float worst = 0.f;
    runUntil(
        [&] {
            const Vec3 p = agent.transform().position();
            // Keeps the largest gap between the agent and the slope over the whole walk; checking
            // the end point alone would miss an agent that cuts through or floats on the way.
            worst = std::max(worst, std::abs(p.y - p.x * 0.1f));
            return !agent.hasPath();
        },
        15.f);
    EXPECT_LT(worst, 0.25f);
    EXPECT_NEAR(agent.transform().position().x, 35.f, 0.05f);
}

TEST_F(Walking, TurnsToFaceTheWayItWalksAtItsAngularSpeed) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));           // facing +z
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));  // walking +x
    frames(1);
    const Vec3 f1 = agent.transform().forward();
    // With x as the first argument, atan2 gives 0 degrees for +z and 90 for +x. One frame at 120
    // degrees per second turns 120 * 0.02 = 2.4 degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(f1.x, f1.z)), 120.f * 0.02f, 0.01f);
    // The quarter turn takes 90 / 120 = 0.75 s, about 38 frames, so 60 more are enough to finish
    // it.
    frames(60);
    const Vec3 f = agent.transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-3f);
    // Turning must not tilt the agent: its up vector stays vertical.
    EXPECT_NEAR(agent.transform().up().y, 1.f, 1e-5f);
}

TEST_F(Walking, StandsStillWhileTheGameIsPaused) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    world.clock().setTimeScale(0.f);
    // Fifty frames are one second of unscaled time, during which the agent would cover well over a
    // unit if it ignored the time scale.
    frames(50);
    EXPECT_EQ(agent.transform().position(), Vec3(5, 0, 5));
    world.clock().setTimeScale(1.f);
    frames(50);
    EXPECT_GT(agent.transform().position().x, 6.f);
}

// ---- stopping -----------------------------------------------------------------------------

class Stopping : public NavWorld {};

TEST_F(Stopping, StoppedAgentStaysPutAndKeepsItsPath) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    frames(50);
    agent.stop();
    // Taken straight after stop() with no frame between, so the exact comparison below also rules
    // out any braking slide.
    const Vec3 at = agent.transform().position();
    const float left = agent.remainingDistance();
    EXPECT_GT(left, 20.f);
    frames(100);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), left);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vec3(0.f));

    // Resumes on the path that was kept; no new destination is given.
    agent.setStopped(false);
    runUntil([&] { return !agent.hasPath(); }, 15.f);
    EXPECT_NEAR(ground(agent.transform().position(), Vec3(35, 0, 5)), 0.f, 0.05f);
}

TEST_F(Stopping, ANewDestinationDoesNotRestartAStoppedAgent) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    agent.stop();
    // A stopped agent still accepts a destination and plans the path, so the distance is known
    // while the position stays unchanged.
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    frames(50);
    EXPECT_EQ(agent.transform().position(), Vec3(5, 0, 5));
    EXPECT_NEAR(agent.remainingDistance(), 30.f, 0.3f);
}

// ---- the enabled flag and missing navigation ----------------------------------------------

class Availability : public NavWorld {};

TEST_F(Availability, DisabledAgentDoesNotMoveAndIgnoresItsOperations) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    frames(10);
    agent.setEnabled(false);
    const Vec3 at = agent.transform().position();
    frames(50);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_FALSE(agent.setDestination(Vec3(20, 0, 20)));
    agent.stop();
    // The stop() above was ignored because the agent is disabled, so the flag remains clear and
    // does not hold the agent back once it is enabled again.
    EXPECT_FALSE(agent.isStopped());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);

    agent.setEnabled(true);
    EXPECT_TRUE(agent.setDestination(Vec3(20, 0, 20)));
    frames(10);
    EXPECT_NE(agent.transform().position(), at);
}

TEST_F(Availability, AgentOnAnInactiveObjectDoesNotMove) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    // Deactivating the object halts the agent although its own enabled flag is not touched.
    agent.object().setActive(false);
    frames(50);
    EXPECT_EQ(agent.transform().position(), Vec3(5, 0, 5));
}

// No mesh is installed here: the request fails, the distance stays zero and running frames does no
// harm.
TEST_F(Availability, WithoutAMeshDestinationsAreRefused) {
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    EXPECT_FALSE(agent.setDestination(Vec3(35, 0, 5)));
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);
    frames(5);
    EXPECT_EQ(agent.transform().position(), Vec3(5, 0, 5));
}

TEST_F(Availability, ANewMeshDropsEveryPath) {
    useField();
    NavAgent& agent = agentAt(Vec3(5, 0, 5));
    ASSERT_TRUE(agent.setDestination(Vec3(35, 0, 5)));
    // Replaces the mesh with one of the same shape. The path is dropped even so, and at once,
    // without a frame in between.
    useField();
    EXPECT_FALSE(agent.hasPath());
    nav.clearMesh();
    EXPECT_FALSE(agent.setDestination(Vec3(35, 0, 5)));
}

// Uses a bare World in place of the NavWorld fixture, so the agent finds no navigation at all. It
// must refuse the destination and stay at the origin through a frame.
TEST(NavWithoutModule, AgentInAWorldWithoutNavigationRefusesDestinations) {
    World world;
    Object& o = world.create("Animal");
    NavAgent& agent = o.add<NavAgent>();
    world.awaken(o);
    EXPECT_FALSE(agent.setDestination(Vec3(1, 0, 1)));
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);
    world.frame(0.02f);
    EXPECT_EQ(o.transform().position(), Vec3(0.f));
}

}  // namespace
}  // namespace stripes::test

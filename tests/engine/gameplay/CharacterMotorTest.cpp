// The character motor: the shortened move, pace, turning, the ground-checked jump, crouch,
// the animator it drives and a held (kinematic) body.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/gameplay/MotorWorld.h"

namespace stripes::test {
namespace {

// Puts a character on a floor in a physics world, tells it what to do, and reads back its place,
// velocity, turn, capsule and animator parameters. Some tests call Move directly and read the
// motor at once; the others set wishes on the driver and advance the world in steps of 0.02 s, so
// 50 steps are one second. A wish stays set until the test changes it, which makes a jump or
// crouch left on a held one. Tables of cases cover the length of the move, the pace and the turn;
// later tests cover water, jumps, crouching, walls and a kinematic body.
Vec3 flat(const Vec3& v) {
    return Vec3(v.x, 0.f, v.z);
}

// --- The move vector ---------------------------------------------------------------------

struct ClampCase {
    Vec3 move;
    Vec3 received;
};

class MotorClamp : public MotorWorld, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(MotorClamp, AMoveLongerThanOneIsShortenedToLengthOne) {
    Object& t = tiger();
    // The two flags are crouch, then jump. Without a step in between, the values read below are
    // those of this one call.
    motor(t).Move(GetParam().move, false, false);
    EXPECT_NEAR(motor(t).lastMove().x, GetParam().received.x, 1e-5f);
    EXPECT_NEAR(motor(t).lastMove().y, GetParam().received.y, 1e-5f);
    EXPECT_NEAR(motor(t).lastMove().z, GetParam().received.z, 1e-5f);
    EXPECT_NEAR(motor(t).forwardAmount(), glm::length(GetParam().received), 1e-5f);
}

// (1, 0, 1) is 1.414 long and is divided by that, keeping its direction. (0.3, 0, 0.4) has length
// 0.5 and passes unchanged, as does a length of exactly 1. A zero move has no direction to keep
// and must come out as zero, not as a division by its length.
INSTANTIATE_TEST_SUITE_P(Moves, MotorClamp,
                         ::testing::Values(ClampCase{Vec3(1.f, 0.f, 1.f),
                                                     Vec3(0.70710677f, 0.f, 0.70710677f)},
                                           ClampCase{Vec3(3.f, 0.f, 0.f), Vec3(1.f, 0.f, 0.f)},
                                           ClampCase{Vec3(0.3f, 0.f, 0.4f), Vec3(0.3f, 0.f, 0.4f)},
                                           ClampCase{Vec3(0.f, 0.f, 1.f), Vec3(0.f, 0.f, 1.f)},
                                           ClampCase{Vec3(0.f), Vec3(0.f)}));

// --- Pace --------------------------------------------------------------------------------

struct PaceCase {
    float length;
    float unitsPerSecond;  // with the default walkSpeed 2 and runSpeed 6
};

class MotorPace : public MotorWorld, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(MotorPace, TheMoveLengthSetsTheGroundSpeed) {
    Object& t = tiger();
    driver(t).move = Vec3(0.f, 0.f, GetParam().length);
    steps(10);  // under way
    // Measured from here, so getting under way does not count against the average speed.
    const Vec3 from = t.transform().position();
    steps(50);  // one second
    const Vec3 travelled = t.transform().position() - from;
    // The floor's friction takes a little off every step.
    EXPECT_NEAR(travelled.z, GetParam().unitsPerSecond, 0.05f * GetParam().unitsPerSecond + 0.1f);
    EXPECT_NEAR(travelled.x, 0.f, 0.01f);
    EXPECT_NEAR(t.transform().position().y, 0.f, 0.05f) << "stays on the floor";
}

// Half a move gives the walk speed, a full one the run speed, with straight lines between: 0.25 is
// half of 2, and 0.75 lies halfway from 2 to 6, which is 4.
INSTANTIATE_TEST_SUITE_P(Lengths, MotorPace,
                         ::testing::Values(PaceCase{0.5f, 2.f}, PaceCase{1.f, 6.f},
                                           PaceCase{0.25f, 1.f}, PaceCase{0.75f, 4.f},
                                           PaceCase{0.f, 0.f}));

TEST_F(MotorWorld, TheCharacterGoesWhereTheMovePointsWhileItTurns) {
    Object& t = tiger();
    driver(t).move = Vec3(1.f, 0.f, 0.f);  // to the right, while facing +Z
    // After one step it has turned less than a degree, yet the velocity is already at full pace
    // along x. The velocity follows the move and not the facing.
    steps(1);
    const Vec3 v = body(t).velocity();
    EXPECT_NEAR(v.x, 6.f, 0.2f);
    EXPECT_NEAR(v.z, 0.f, 0.01f);
}

TEST_F(MotorWorld, WithoutAMoveTheCharacterStops) {
    Object& t = tiger();
    driver(t).move = Vec3(0.f, 0.f, 1.f);
    steps(20);
    driver(t).move = Vec3(0.f);
    // Two steps must bring it to rest from a full run, far sooner than a slow glide would.
    steps(2);
    EXPECT_NEAR(glm::length(flat(body(t).velocity())), 0.f, 1e-3f);
}

// --- Turning -----------------------------------------------------------------------------

struct TurnCase {
    Vec3 move;
    float capPerStep;  // 0.02 s of a turn speed between 100 (on the spot) and 150 (full move)
    float target;      // heading of the move
};

class MotorTurn : public MotorWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MotorTurn, TheTurnEasesInAndOutTowardTheMove) {
    const TurnCase c = GetParam();
    Object& t = tiger();
    driver(t).move = c.move;
    // At 1200 degrees per second squared one step brings the turn to 24 degrees a second, and 0.02
    // s of that is 0.48 degrees.
    steps(1);
    // Lets left and right turns share the checks. The targets stay within 135 degrees of zero, so
    // comparing absolute yaws does not meet the wrap at 180.
    const float sign = c.target > 0.f ? 1.f : -1.f;
    // 1200 degrees per second squared: 0.48 degrees in the first step.
    EXPECT_NEAR(yawDegrees(t), sign * 0.48f, 0.05f) << "a tap turns a little";
    EXPECT_GT(motor(t).turnAmount() * sign, 0.f) << "the animator hears which way it turns";

    float last = yawDegrees(t), fastest = 0.f;
    // Two seconds are enough for the slowest case: 135 degrees at about 107 a second take some 1.3
    // s, and speeding up and slowing down add a little.
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const float now = yawDegrees(t);
        ASSERT_LE(std::abs(now), std::abs(c.target) + 0.01f) << "never turns past the move";
        ASSERT_GE(std::abs(now), std::abs(last) - 0.01f) << "never turns back";
        fastest = std::max(fastest, std::abs(now - last));
        last = now;
    }
    EXPECT_NEAR(fastest, c.capPerStep, 0.05f) << "a held turn runs at the capped rate";
    EXPECT_NEAR(yawDegrees(t), c.target, 0.01f);
    EXPECT_NEAR(motor(t).turnAmount(), 0.f, 1e-4f);
}

// The turn speed goes from 100 to 150 degrees a second with the length of the move. Length 1 gives
// 150 × 0.02 = 3 a step and 0.5 gives 2.5; the last move is 0.1414 long, giving 107.07 × 0.02 =
// 2.1414.
INSTANTIATE_TEST_SUITE_P(Moves, MotorTurn,
                         ::testing::Values(TurnCase{Vec3(1.f, 0.f, 0.f), 3.f, 90.f},
                                           TurnCase{Vec3(-0.5f, 0.f, 0.f), 2.5f, -90.f},
                                           TurnCase{Vec3(-0.1f, 0.f, -0.1f), 2.1414f, -135.f}));

TEST_F(MotorWorld, TurningTakesTheShorterWayRound) {
    Object& t = tiger();
    t.transform().setRotation(eulerDegrees(Vec3(0.f, 170.f, 0.f)));
    driver(t).move = Vec3(-0.17f, 0.f, -0.98f);  // heading about -170: 20 degrees further on
    // Five steps turn it at most 0.48 × (1 + 2 + 3 + 4 + 5) = 7.2 degrees, to about 177. Many more
    // steps would take the yaw past 180, where it reads as negative and the check below no longer
    // fits.
    steps(5);
    EXPECT_GT(yawDegrees(t), 170.f) << "on past 180, not back through 0";
}

// --- Swimming ----------------------------------------------------------------------------

TEST_F(MotorWorld, InDeepWaterTheCharacterFloatsWithItsBackOutAndSwimsOn) {
    Object& t = tiger();
    // The floor is at 0, so this is both the height of the surface and the depth of the water.
    driver(t).water = 1.5f;
    driver(t).move = Vec3(0.f, 0.f, 1.f);
    steps(100);
    EXPECT_TRUE(motor(t).isSwimming());
    EXPECT_NEAR(t.transform().position().y, 1.5f - motor(t).swimDepth, 0.06f)
        << "afloat, its feet hanging under the surface";
    // Afloat there is no floor friction, so the pace is held to 0.01, tighter than on the ground.
    EXPECT_NEAR(glm::length(flat(body(t).velocity())), motor(t).paceFor(1.f), 0.01f);

    driver(t).water.reset();  // out of the water it settles back on the ground
    steps(100);
    EXPECT_FALSE(motor(t).isSwimming());
    EXPECT_NEAR(t.transform().position().y, 0.f, 0.05f);
}

TEST_F(MotorWorld, InShallowWaterTheCharacterWadesOnTheBed) {
    Object& t = tiger();
    // Too shallow to float in, so the feet have to stay on the floor at 0.
    driver(t).water = 0.2f;
    steps(50);
    EXPECT_FALSE(motor(t).isSwimming());
    EXPECT_NEAR(t.transform().position().y, 0.f, 0.05f);
}

// --- Jumping -----------------------------------------------------------------------------

TEST_F(MotorWorld, AJumpFromTheGroundTakesOffOnce) {
    Object& t = tiger();
    steps(5);
    // A jump is taken from the ground alone, so the character has to have settled first.
    ASSERT_TRUE(motor(t).isGrounded());
    driver(t).jump = true;  // held for the whole flight
    int takeOffs = 0;
    float vy = 0.f;
    // Even at twice plain gravity a take-off at 6 lasts about 0.61 s. These 0.5 s end before the
    // landing, so the held flag has no ground for a second jump.
    for (int i = 0; i < 25; ++i) {
        steps(1);
        const float now = body(t).velocity().y;
        // A take-off is a leap from under 1 to over 5 within one step, which keeps the rest of the
        // climb from being counted again.
        if (now > 5.f && vy < 1.f)
            ++takeOffs;
        vy = now;
    }
    EXPECT_EQ(takeOffs, 1);
    EXPECT_FALSE(motor(t).isGrounded());
}

TEST_F(MotorWorld, NoJumpInTheAir) {
    Object& t = tiger(Vec3(0.f, 3.f, 0.f));
    driver(t).jump = true;
    // Feet within groundCheckDistance (0.3) of the floor count as on the ground.
    int step = 0;
    // Stops just above the 0.3 limit, so the check inside covers steps begun in the air. The fall
    // takes about 26 steps; the cap of 100 keeps a character that does not come down from looping
    // for ever.
    for (; step < 100 && t.transform().position().y > 0.31f; ++step) {
        steps(1);
        ASSERT_LE(body(t).velocity().y, 0.f) << "jumped in the air at step " << step;
    }
    ASSERT_LT(step, 100) << "never landed";
    // Once down, the held jump flag takes it up again.
    steps(3);
    // A take-off at 6 loses at most about 1.2 in three steps at twice gravity, so more than 4 is
    // left.
    EXPECT_GT(body(t).velocity().y, 4.f);
}

TEST_F(MotorWorld, TheCharacterIsNotItsOwnGround) {
    // Paws: a collider of the character's own just under where the ground ray starts.
    Object& t = world.create("Tiger");
    // The floor is far out of reach of the ground check, so the paws are the one thing it could
    // mistake for ground.
    t.transform().setPosition(Vec3(0.f, 3.f, 0.f));
    t.add<RigidBody>().freezeRotation = true;
    t.add<CharacterMotor>();
    Object& paws = world.create("Paws", &t);
    paws.add<BoxCollider>().size = Vec3(0.6f, 0.1f, 0.6f);
    world.awaken(t);
    steps(2);
    // Asks for the jump directly, the last flag being jump.
    motor(t).Move(Vec3(0.f), false, true);
    EXPECT_FALSE(motor(t).isGrounded());
    EXPECT_LE(body(t).velocity().y, 0.f) << "jumped off its own paws";
}

TEST_F(MotorWorld, AirborneTheCharacterFallsFasterThanPlainGravity) {
    Object& t = tiger(Vec3(0.f, 10.f, 0.f));
    // Two gravities cover about 2.5 units in this time, so from 10 up it is still well clear of
    // the floor.
    steps(25);  // half a second
    // Plain gravity would give -4.9 after half a second; twice that is -9.8.
    EXPECT_NEAR(body(t).velocity().y, -9.81f, 0.5f);
}

TEST_F(MotorWorld, TheAnimatorFollowsTheFlight) {
    Object& t = tiger();
    steps(3);
    EXPECT_TRUE(animator(t).getBool("OnGround"));
    EXPECT_FLOAT_EQ(animator(t).getFloat("Jump"), 0.f);
    driver(t).jump = true;
    steps(1);
    // Let go at once; a flag still set at the landing would take it up again and OnGround would
    // not hold at the end.
    driver(t).jump = false;
    EXPECT_FALSE(animator(t).getBool("OnGround"));
    // The parameter carries the upward speed, here the take-off speed itself.
    EXPECT_FLOAT_EQ(animator(t).getFloat("Jump"), 6.f);
    steps(10);
    EXPECT_LT(animator(t).getFloat("Jump"), 6.f) << "slows on the way up";
    steps(40);
    EXPECT_TRUE(animator(t).getBool("OnGround")) << "landed";
}

// --- Crouching ---------------------------------------------------------------------------

TEST_F(MotorWorld, CrouchReachesTheAnimatorEveryStepWhileHeld) {
    Object& t = tiger();
    auto& capsule = *t.get<CapsuleCollider>();
    driver(t).crouch = true;
    for (int i = 0; i < 10; ++i) {
        steps(1);
        ASSERT_TRUE(animator(t).getBool("Crouch")) << "step " << i;
        // Something else may set the parameter between steps; the motor sets it again.
        animator(t).setBool("Crouch", false);
    }
    // Height and centre are halved together: the bottom is at 1 - 2/2 = 0 standing and at 0.5 -
    // 1/2 = 0 crouched. Halving the height alone would lift it off the floor.
    EXPECT_FLOAT_EQ(capsule.height, 1.f);
    EXPECT_FLOAT_EQ(capsule.center.y, 0.5f) << "the feet stay where they are";

    driver(t).crouch = false;
    steps(1);
    EXPECT_FALSE(animator(t).getBool("Crouch"));
    EXPECT_FALSE(motor(t).isCrouching());
    EXPECT_FLOAT_EQ(capsule.height, 2.f);
    EXPECT_FLOAT_EQ(capsule.center.y, 1.f);
}

TEST_F(MotorWorld, CrouchingSlowsThePace) {
    Object& t = tiger();
    driver(t).move = Vec3(0.f, 0.f, 1.f);
    driver(t).crouch = true;
    steps(1);
    // Half the run speed of 6.
    EXPECT_NEAR(body(t).velocity().z, 3.f, 0.15f);
}

TEST_F(MotorWorld, UnderALowCeilingTheCharacterStaysDown) {
    Object& t = tiger();
    driver(t).crouch = true;
    steps(3);
    // Added once the character is down: its underside lies between the crouched height of 1 and
    // the standing height of 2, so it clears the crouched capsule but would cut into a standing
    // one.
    box("Ceiling", Vec3(0.f, 1.6f, 0.f), Vec3(4.f, 0.2f, 4.f));  // underside at 1.5
    driver(t).crouch = false;
    steps(3);
    EXPECT_TRUE(motor(t).isCrouching());
    EXPECT_TRUE(animator(t).getBool("Crouch"));
    EXPECT_FLOAT_EQ(t.get<CapsuleCollider>()->height, 1.f);

    driver(t).move = Vec3(0.f, 0.f, 1.f);  // out from under it
    // At the crouched pace of 3 these 0.8 s cover about 2.4 units, past the ceiling's edge at z =
    // 2. The crouch then ends by itself, with no new wish from the driver.
    steps(40);
    EXPECT_FALSE(motor(t).isCrouching());
}

// --- The animator ------------------------------------------------------------------------

TEST_F(MotorWorld, ForwardIsTheMoveAmount) {
    Object& t = tiger();
    driver(t).move = Vec3(0.f, 0.f, 0.5f);
    steps(2);
    EXPECT_FLOAT_EQ(animator(t).getFloat("Forward"), 0.5f);
    // Longer than one, so it shows as 1, just as in the move itself. It points right of the
    // facing, which makes Turn positive.
    driver(t).move = Vec3(2.f, 0.f, 0.f);
    steps(1);
    EXPECT_FLOAT_EQ(animator(t).getFloat("Forward"), 1.f);
    EXPECT_GT(animator(t).getFloat("Turn"), 0.f);
}

// Pushing at a wall it stands; sliding along one at a slant it goes on; once free it runs again
// at once.
TEST_F(MotorWorld, HeldByAWallTheCharacterStandsInsteadOfRunningOnTheSpot) {
    Object& t = tiger();
    box("Wall", Vec3(0.f, 1.f, 3.f), Vec3(20.f, 2.f, 1.f));  // its face at z = 2.5
    driver(t).move = Vec3(0.f, 0.f, 1.f);
    steps(5);
    EXPECT_FLOAT_EQ(animator(t).getFloat("Forward"), 1.f) << "running up to it";
    steps(10);
    EXPECT_FLOAT_EQ(animator(t).getFloat("Forward"), 1.f) << "the first moments at the wall";
    steps(20);
    // The capsule holds the character's centre half a unit in front of the wall's face at 2.5.
    EXPECT_NEAR(t.transform().position().z, 2.f, 0.05f) << "against the wall";
    EXPECT_LT(animator(t).getFloat("Forward"), 0.1f) << "standing, not running";

    driver(t).move = glm::normalize(Vec3(1.f, 0.f, 1.f));  // along it, half into it
    steps(20);
    const float along = animator(t).getFloat("Forward");
    const float x = t.transform().position().x;
    steps(10);
    // Distance over the 0.2 s of ten steps, as a share of the run speed 6. The slanted move has
    // 0.71 of its length along the wall, and the limit of 0.4 leaves room for friction.
    const float share = (t.transform().position().x - x) / 0.2f / 6.f;
    EXPECT_GT(share, 0.4f) << "it slides along the wall";
    EXPECT_GE(along, share - 0.1f) << "showing at least the pace it makes";

    driver(t).move = Vec3(0.f, 0.f, -1.f);  // away
    // Two steps suffice: the return to a full run is not eased in.
    steps(2);
    EXPECT_FLOAT_EQ(animator(t).getFloat("Forward"), 1.f);
}

TEST_F(MotorWorld, AnAnimatorOnAChildModelIsDriven) {
    Object& o = world.create("Tiger");
    o.add<RigidBody>().freezeRotation = true;
    o.add<CharacterMotor>();
    Object& model = world.create("Model", &o);
    model.add<Animator>();
    world.awaken(o);
    // Crouch is set and jump is not. The parameters are read straight from the child's animator,
    // with no step in between.
    o.get<CharacterMotor>()->Move(Vec3(0.f, 0.f, 1.f), true, false);
    EXPECT_FLOAT_EQ(model.get<Animator>()->getFloat("Forward"), 1.f);
    EXPECT_TRUE(model.get<Animator>()->getBool("Crouch"));
}

// --- A held body -------------------------------------------------------------------------

TEST_F(MotorWorld, AHeldCharacterIsNotMovedTurnedOrLifted) {
    Object& t = tiger(Vec3(1.f, 0.f, 2.f), /*held=*/true);
    const Quat facing = t.transform().rotation();
    driver(t).move = Vec3(1.f, 0.f, 1.f);
    driver(t).jump = true;
    driver(t).crouch = true;
    steps(30);
    // Compared exactly, without a tolerance, because a held body must not be written to at all.
    EXPECT_EQ(t.transform().position(), Vec3(1.f, 0.f, 2.f));
    EXPECT_EQ(t.transform().rotation(), facing);
    EXPECT_EQ(body(t).velocity(), Vec3(0.f));
    // The standing height stays although a crouch is asked for.
    EXPECT_FLOAT_EQ(t.get<CapsuleCollider>()->height, 2.f);
    // It stands idle, and still knows what it was asked.
    EXPECT_FLOAT_EQ(animator(t).getFloat("Forward"), 0.f);
    EXPECT_TRUE(animator(t).getBool("OnGround"));
    EXPECT_FALSE(animator(t).getBool("Crouch"));
    // The wish is recorded after shortening, so (1, 0, 1) is remembered with length 1.
    EXPECT_NEAR(glm::length(motor(t).lastMove()), 1.f, 1e-5f);
    EXPECT_TRUE(motor(t).lastJump());
    EXPECT_TRUE(motor(t).lastCrouch());
}

TEST_F(MotorWorld, ReleasedTheCharacterMovesAtOnce) {
    Object& t = tiger(Vec3(0.f), /*held=*/true);
    driver(t).move = Vec3(0.f, 0.f, 1.f);
    // The move is already being asked for while the body is held, so the release alone has to set
    // it going.
    steps(5);
    body(t).setKinematic(false);
    steps(10);
    // Ten steps at a full run would cover 1.2 units; 0.5 leaves room for getting under way.
    EXPECT_GT(t.transform().position().z, 0.5f);
}

}  // namespace
}  // namespace stripes::test

// Steering the tiger: the move each physics step hands to the motor, crouch and the jump latch.
#include <cmath>

#include "PlayerWorld.h"

namespace stripes::test {
namespace {

using Probe = ThirdPersonUserControlProbe;

// Compares component by component with an absolute tolerance of 1e-4, so vectors built from sines,
// cosines and float products still match. The case name is printed on failure, because the loop
// gives no other clue to the row.
void expectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(Movement, MoveIsRelativeToTheCamera) {
    // Sine and cosine of 30 degrees. A yaw of 30 turns forward (0, 0, 1) into (0.5, 0, 0.866).
    const float s30 = 0.5f, c30 = std::sqrt(3.f) / 2.f;
    struct Case {
        const char* name;
        PlatformKind platform;
        std::optional<Vec3> camera;
        float h, v;  // virtual axes
        Vec2 stick;  // on-screen joystick
        bool shift;
        Vec3 move;          // handed to the motor, before the motor shortens it
        float motorLength;  // what the motor kept
    };
    const Vec2 still(0.f);
    // The expected moves follow from flattening the camera's forward vector onto the ground and
    // normalising it. A 45 degree pitch therefore costs no speed, while looking straight down
    // flattens to nothing and gives a zero move. The camera's right vector keeps its height, so a
    // 30 degree roll gives (0.866, 0.5, 0). Without a camera the diagonal (1, 0, 1) is 1.41 long,
    // and the motor shortens it to 1.
    const Case cases[] = {
        {"pitched 45 down, stick up",
         PlatformKind::Desktop,
         Vec3(45, 0, 0),
         0,
         1,
         still,
         false,
         {0, 0, 1},
         1},
        {"pitched and yawed 30, stick up",
         PlatformKind::Desktop,
         Vec3(45, 30, 0),
         0,
         1,
         still,
         false,
         {s30, 0, c30},
         1},
        {"yawed 90, stick right",
         PlatformKind::Desktop,
         Vec3(0, 90, 0),
         1,
         0,
         still,
         false,
         {0, 0, -1},
         1},
        {"rolled camera: right is not flattened",
         PlatformKind::Desktop,
         Vec3(0, 0, 30),
         1,
         0,
         still,
         false,
         {c30, s30, 0},
         1},
        {"looking straight down: no ground direction",
         PlatformKind::Desktop,
         Vec3(90, 0, 0),
         0,
         1,
         still,
         false,
         {0, 0, 0},
         0},
        {"Shift walks at half pace",
         PlatformKind::Desktop,
         Vec3(0, 0, 0),
         0,
         1,
         still,
         true,
         {0, 0, 0.5f},
         0.5f},
        {"no camera: world axes, diagonal not clamped",
         PlatformKind::Desktop,
         std::nullopt,
         1,
         1,
         still,
         false,
         {1, 0, 1},
         1},
        {"no camera, Shift",
         PlatformKind::Desktop,
         std::nullopt,
         0,
         1,
         still,
         true,
         {0, 0, 0.5f},
         0.5f},
        {"a phone reads the joystick, not the axes",
         PlatformKind::Android,
         Vec3(0, 0, 0),
         1,
         1,
         {0.6f, -0.8f},
         false,
         {0.6f, 0, -0.8f},
         1},
        {"a desktop reads the axes, not the joystick",
         PlatformKind::Desktop,
         Vec3(0, 0, 0),
         -1,
         0,
         {0.6f, 0.8f},
         false,
         {-1, 0, 0},
         1},
    };
    for (const Case& c : cases) {
        // Each row gets its own world, so no held key, joystick value or camera carries over to
        // the next one.
        Scene setup;
        setup.platform = c.platform;
        setup.camera = c.camera;
        PlayerWorld w(setup);
        w.start();
        // Axes and joystick are both fed on every platform, so a row can hold a decoy: the phone
        // case sets both axes to 1 and still expects the stick's (0.6, -0.8).
        w.input.setAxis("Horizontal", c.h);
        w.input.setAxis("Vertical", c.v);
        w.joystick->setInput(c.stick);
        w.input.feedKey(Key::LeftShift, c.shift);
        w.world.frame(0.02f);
        expectNear(Probe::move(*w.control), c.move, c.name);
        // The probe reads the controller's own vector, while this reads what the motor kept. The
        // two lengths differ only where the move was longer than 1.
        EXPECT_NEAR(glm::length(w.motor->lastMove()), c.motorLength, 1e-4f) << c.name;
        // With no sideways input and no Shift, these rows push forward by exactly 1, so the move
        // equals the flattened camera forward and one expected vector serves both checks.
        if (c.camera && c.h == 0.f && !c.shift) {
            expectNear(Probe::camForward(*w.control), c.move, c.name);
        }
    }
}

TEST(Movement, WithoutAMainCameraItWarnsOnceAndUsesWorldAxes) {
    const std::string warning =
        "Warning: no main camera found. Third person character needs a Camera tagged "
        "\"MainCamera\", for camera-relative controls.";
    Scene setup;
    setup.camera = std::nullopt;
    PlayerWorld w(setup);
    w.start();
    w.input.setAxis("Vertical", 1.f);
    // Five more frames after the first one, enough for a warning repeated on each step to show up
    // in the count.
    w.run(0.1f);
    // Counts by level as well as text, so the same sentence logged as anything but a warning would
    // not pass.
    int warned = 0;
    for (auto& line : w.log.lines())
        warned += line.text == warning && line.level == LogLevel::Warning;
    EXPECT_EQ(warned, 1);
    expectNear(w.motor->lastMove(), Vec3(0, 0, 1), "world forward");

    PlayerWorld withCamera;
    withCamera.start();
    EXPECT_EQ(withCamera.log.count(warning), 0);
}

TEST(Movement, CrouchGoesToTheMotorWhileCIsHeld) {
    PlayerWorld w;
    w.start();
    w.input.feedKey(Key::C, true);
    // The key is fed once and stays down, so crouch has to be seen on each of the three steps, not
    // just on the one after the press.
    for (int step = 0; step < 3; ++step) {
        w.world.frame(0.02f);
        EXPECT_TRUE(w.motor->lastCrouch()) << "step " << step;
    }
    w.input.feedKey(Key::C, false);
    w.world.frame(0.02f);
    EXPECT_FALSE(w.motor->lastCrouch());
}

TEST(Movement, JumpRequestsBetweenTwoStepsGiveOneJump) {
    PlayerWorld w;
    w.start();
    // The HUD's jump button, then the jump key twice, in frames too short for a physics step.
    w.control->Jump();
    for (int press = 0; press < 2; ++press) {
        w.input.feedKey(Key::Space, true);
        w.world.frame(0.004f);
        w.input.feedKey(Key::Space, false);
        w.world.frame(0.004f);
    }
    EXPECT_FALSE(w.motor->lastJump()) << "no step has run since the presses";
    // The four short frames add up to 0.016 s, below the 0.02 s step. This one brings the total to
    // 0.028 s, which runs one step and leaves 0.008 s over, so the next 0.02 s frame again runs
    // exactly one.
    w.world.frame(0.012f);  // one step
    EXPECT_TRUE(w.motor->lastJump());
    w.world.frame(0.02f);
    EXPECT_FALSE(w.motor->lastJump()) << "the latch was used up";
}

TEST(Movement, AJumpPressIsKeptForTheNextStep) {
    PlayerWorld w;
    w.start();
    w.input.feedKey(Key::Space, true);
    w.world.frame(0.02f);  // the step runs before the frame sees the press
    EXPECT_FALSE(w.motor->lastJump());
    // The key is up again before the step that jumps, so only a remembered press can make the
    // motor jump.
    w.input.feedKey(Key::Space, false);
    w.world.frame(0.02f);
    EXPECT_TRUE(w.motor->lastJump());
}

}  // namespace
}  // namespace stripes::test

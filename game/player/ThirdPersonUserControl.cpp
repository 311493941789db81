// The player controller: the level's start, steering relative to the camera, the jump latch and
// the HUD switch. Attacks, triggers and the bone hunt live in the files beside this one.
#include "game/player/ThirdPersonUserControl.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/MainCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/frontend/SceneWiring.h"
#include "game/progress/PrefKeys.h"
#include "game/progress/Progress.h"

namespace stripes {
namespace {

constexpr const char* kOwner = "ThirdPersonUserControl";
// The level whose start goes through the house-selection panel and whose bone counter is shown.
constexpr int kBoneHuntLevel = 3;

// Gives an empty Ref when the object has no such component, so users of the result test it first.
template <class T>
Ref<T> ownComponent(const Object& object) {
    T* found = object.get<T>();
    return found ? found->refAs(found) : Ref<T>();
}

// A direction with its height removed, at length 1; a camera looking straight down has no
// ground direction, and gives none rather than a broken vector.
Vec3 flattened(const Vec3& direction) {
    // A view direction of (0.6, -0.8, 0) becomes (0.6, 0, 0) with length 0.6, and is returned as
    // (1, 0, 0); the camera's pitch therefore does not slow the tiger.
    const Vec3 ground = direction * Vec3(1.f, 0.f, 1.f);
    const float length = glm::length(ground);
    return length > 1e-6f ? ground / length : Vec3(0.f);
}

}  // namespace

// Sets currentLevel, which the wiring check in onStart, the objective steps and the trigger
// handlers all rely on, so it has to be set before them.
void ThirdPersonUserControl::onCreate() {
    // A damaged or edited save may hold any level; play the nearest real one.
    currentLevel = Progress::levelForIndexing(Preferences::getInt(PrefKeys::CurrentLevel, 1));
    Log::info("Current Level " + std::to_string(currentLevel));
    // Levels count from 1 and the list from 0, so level 3 uses element 2. The list may be too
    // short or hold an empty slot; both cases keep the scene's own position.
    const size_t index = size_t(currentLevel) - 1;
    if (index < StartPointsLevels.size() && StartPointsLevels[index]) {
        transform().setPosition(StartPointsLevels[index]->transform().position());
    } else {
        Log::warn(std::string(kOwner) + ": no start point for level " +
                  std::to_string(currentLevel) + "; the tiger starts where the scene put it");
    }
}

void ThirdPersonUserControl::onStart() {
    adSource = ownComponent<AudioSource>(object());
    // Looked up once and kept; without it onPhysicsStep steers along the world axes instead.
    if (Object* camera = findMainCamera(world())) {
        m_Cam = camera->ref();
    } else {
        Log::warn(
            "Warning: no main camera found. Third person character needs a Camera tagged "
            "\"MainCamera\", for camera-relative controls.");
    }
    m_Character = ownComponent<CharacterMotor>(object());
    // BoneGet holds this run's bones only. BonesCountStatus adds it to the lifelong total, so
    // without this reset a run that picks up nothing would add the previous run's bones again.
    Preferences::setInt(PrefKeys::BoneGet, 0);
    // Runs after the component lookups above, since it reports m_Character and adSource too.
    warnAboutMissingWiring();

    // Written at the end of a bone hunt; 0 means that no home has been unlocked.
    const int home = Preferences::getInt(PrefKeys::SetHome, 0);
    if (home == 0)
        return;
    // Homes count from 1. With three in the list, 3 shows element 2, while 4 or -1 goes to the
    // warning.
    if (home >= 1 && size_t(home) <= HomesToActive.size() && HomesToActive[size_t(home) - 1]) {
        HomesToActive[size_t(home) - 1]->setActive(true);
    } else {
        Log::warn(std::string(kOwner) + ": SetHome " + std::to_string(home) +
                  " names no home of HomesToActive; no home is shown");
    }
}

// Only reports: the level goes on, and each step that uses one of these references tests it again.
// What is checked depends on currentLevel.
void ThirdPersonUserControl::warnAboutMissingWiring() const {
    const auto expect = [](bool wired, std::string_view field) {
        SceneWiring::expect(wired, kOwner, field);
    };
    // The three meat levels need the same set and differ only in the goal and the home scene.
    const auto meatLevel = [&](const Ref<Object>& goal, std::string_view goalName,
                               const Ref<Object>& scene, std::string_view sceneName) {
        expect(bool(goal), goalName);
        expect(bool(scene), sceneName);
        expect(bool(meat), "meat");
        expect(bool(particles), "particles");
    };
    expect(bool(m_Character), "the CharacterMotor on the tiger");
    expect(bool(adSource), "the AudioSource on the tiger");
    expect(bool(joystick), "joystick");
    expect(bool(Controls), "Controls");
    expect(bool(TimeGameObject), "TimeGameObject");
    expect(bool(MiniMap), "MiniMap");
    expect(bool(animator), "animator");
    expect(bool(bloodeffect), "bloodeffect");
    // Child N - 1 belongs to level N, as in ActiveControls; the message gives the child's index,
    // so level 1 reports child 0.
    expect(LevelObjectives && LevelObjectives->child(size_t(currentLevel) - 1),
           "LevelObjectives (child " + std::to_string(currentLevel - 1) + ")");
    switch (currentLevel) {
        case 2:
            expect(bool(level2endingScene), "level2endingScene");
            break;
        case kBoneHuntLevel:
            expect(bool(houseSelection), "houseSelection");
            // The parent counts as well, because ActiveControls shows the counter by switching on
            // its parent panel.
            expect(bonesCounterText && bonesCounterText->object().parent(), "bonesCounterText");
            expect(bool(totalBonesCollected), "totalBonesCollected");
            expect(bool(BonesStatsScenerio), "BonesStatsScenerio");
            expect(bool(BonesCollectedUpdated), "BonesCollectedUpdated");
            expect(bool(TotalBonesAfterUpdation), "TotalBonesAfterUpdation");
            expect(bool(StatusForHomes), "StatusForHomes");
            expect(bool(HouseActiveScene), "HouseActiveScene");
            // The unlocked home is a number from 1 to 3 used to index this list, so a shorter one
            // would leave a home that cannot be shown.
            expect(HomesToActive.size() == 3, "HomesToActive (three homes)");
            expect(bool(particles), "particles");
            break;
        case 4:
            meatLevel(HomeReachPoint, "HomeReachPoint", HouseActiveSceneWithMeat,
                      "HouseActiveSceneWithMeat");
            break;
        case 7:
            meatLevel(HomeReachPoint1, "HomeReachPoint1", HouseActiveSceneWithMeat2,
                      "HouseActiveSceneWithMeat2");
            break;
        case 10:
            meatLevel(HomeReachPoint2, "HomeReachPoint2", HouseActiveSceneWithMeat3,
                      "HouseActiveSceneWithMeat3");
            break;
        default:
            break;
    }
}

void ThirdPersonUserControl::onFrame() {
    // Latched until the next physics step uses it, so a press between two steps is not lost.
    if (!m_Jump) {
        const Input* input = world().service<Input>();
        // Polled only while nothing is latched; otherwise the next frame without a press would
        // overwrite a waiting true, including one set by Jump().
        m_Jump = input && input->buttonDown("Jump");
    }
}

// Turns stick or axis input into a ground direction and hands it to the motor together with crouch
// and the latched jump. With no input source h and v stay 0, and the motor is still called with a
// zero move.
void ThirdPersonUserControl::onPhysicsStep() {
    const Input* input = world().service<Input>();
    float h = 0.f, v = 0.f;
    const Application* app = Application::of(world());
    // A phone reads the on-screen joystick alone; if that is not wired the axes are not used in
    // its place.
    if (app && app->isPhone()) {
        if (joystick) {
            h = joystick->horizontal();
            v = joystick->vertical();
        }
    } else if (input) {
        h = input->axis("Horizontal");
        v = input->axis("Vertical");
    }
    const bool crouch = input && input->held(Key::C);

    if (m_Cam) {
        // Forward follows where the camera looks, kept on the ground; right is the camera's own.
        m_CamForward = flattened(m_Cam->transform().forward());
        // With the flattened forward at (1, 0, 0), v = 0.5 and h = 0 give (0.5, 0, 0). When the
        // camera looks straight down the forward part is zero and only h moves the tiger.
        m_Move = v * m_CamForward + h * m_Cam->transform().right();
    } else {
        // Without a camera, forward is world +Z and right is world +X: h = 1 and v = 0.5 give (1,
        // 0, 0.5).
        m_Move = v * Vec3(0.f, 0.f, 1.f) + h * Vec3(1.f, 0.f, 0.f);
    }
    if (input && input->held(Key::LeftShift))
        m_Move *= 0.5f;  // walk

    if (m_Character)
        m_Character->Move(m_Move, crouch, m_Jump);
    // Cleared even when there is no motor, so one press asks for a jump in one physics step and is
    // never kept for later.
    m_Jump = false;
}

// Sets the same latch as the Jump button in onFrame, so the jump itself waits for the next physics
// step.
void ThirdPersonUserControl::Jump() {
    m_Jump = true;
}

// A second call during an attack does nothing: attackstarted stays true until EndOfAttack clears
// it, so the animation is not triggered twice.
void ThirdPersonUserControl::JumpAttack() {
    if (attackstarted)
        return;
    if (animator)
        animator->setTrigger("JumpAttack");
    // Opens both hit detectors, AttackingHandler for animals and onCollisionEnter for humans. It
    // is set even without an animator.
    attackstarted = true;
    Log::info("start of attack");
}

// Closes the objective step: other levels go straight to play, while the bone hunt makes a stop at
// the house panel first.
void ThirdPersonUserControl::OkButtonObjective() {
    if (currentLevel != kBoneHuntLevel) {
        ActiveControls();
        return;
    }
    // The bone hunt starts on the house-selection panel; its button calls ActiveControls.
    SceneWiring::setActive(houseSelection, true);
    // The lifelong total from earlier hunts; this run's bones join it only in BonesCountStatus.
    if (totalBonesCollected)
        totalBonesCollected->setText(
            std::to_string(Preferences::getInt(PrefKeys::TotalBoneGet, 0)));
}

// The point where play begins: HUD on, body released, then the level's objective shown. It relies
// on currentLevel from onCreate.
void ThirdPersonUserControl::ActiveControls() {
    DeActiveteUI(true);  // shows the HUD and releases the joystick
    // A kinematic body is not moved by forces or gravity, so it has to be released before play;
    // the partner scene makes it kinematic again.
    if (RigidBody* body = object().get<RigidBody>()) {
        body->setKinematic(false);
    } else {
        Log::warn(std::string(kOwner) + ": no RigidBody on the tiger to release");
    }
    // An absent child is skipped here, as onStart has already warned about it.
    if (LevelObjectives) {
        if (Object* objective = LevelObjectives->child(size_t(currentLevel) - 1))
            objective->setActive(true);
    }
    if (currentLevel == kBoneHuntLevel && bonesCounterText) {
        if (Object* panel = bonesCounterText->object().parent())
            panel->setActive(true);
    }
}

// The argument is the state to set, whatever the name suggests: true shows the HUD, false hides
// it, as GameEnd does before completing the level.
void ThirdPersonUserControl::DeActiveteUI(bool status) {
    SceneWiring::setActive(Controls, status);
    // Released only when the HUD is shown; a caller that hides the controls and needs the stick
    // let go must do so itself, as the partner trigger does.
    if (status && joystick)
        joystick->release();
    SceneWiring::setActive(TimeGameObject, status);
    SceneWiring::setActive(MiniMap, status);
}

// The strings are the names by which fields and operations are found, so a renamed member should
// keep its string here. References that onStart looks up itself, such as adSource and m_Character,
// are left out, and so is currentLevel, which comes from the saved level.
void ThirdPersonUserControl::describe(TypeBuilder<ThirdPersonUserControl>& type) {
    type.field("StartPointsLevels", &ThirdPersonUserControl::StartPointsLevels)
        .field("joystick", &ThirdPersonUserControl::joystick)
        .field("Controls", &ThirdPersonUserControl::Controls)
        .field("MiniMap", &ThirdPersonUserControl::MiniMap)
        .field("TimeGameObject", &ThirdPersonUserControl::TimeGameObject)
        .field("houseSelection", &ThirdPersonUserControl::houseSelection)
        .field("bonesCounterText", &ThirdPersonUserControl::bonesCounterText)
        .field("totalBonesCollected", &ThirdPersonUserControl::totalBonesCollected)
        .field("BonesStatsScenerio", &ThirdPersonUserControl::BonesStatsScenerio)
        .field("BonesCollectedUpdated", &ThirdPersonUserControl::BonesCollectedUpdated)
        .field("TotalBonesAfterUpdation", &ThirdPersonUserControl::TotalBonesAfterUpdation)
        .field("StatusForHomes", &ThirdPersonUserControl::StatusForHomes)
        .field("HomeReachPoint", &ThirdPersonUserControl::HomeReachPoint)
        .field("HomeReachPoint1", &ThirdPersonUserControl::HomeReachPoint1)
        .field("HomeReachPoint2", &ThirdPersonUserControl::HomeReachPoint2)
        .field("HouseActiveScene", &ThirdPersonUserControl::HouseActiveScene)
        .field("HouseActiveSceneWithMeat", &ThirdPersonUserControl::HouseActiveSceneWithMeat)
        .field("HouseActiveSceneWithMeat2", &ThirdPersonUserControl::HouseActiveSceneWithMeat2)
        .field("HouseActiveSceneWithMeat3", &ThirdPersonUserControl::HouseActiveSceneWithMeat3)
        .field("HomesToActive", &ThirdPersonUserControl::HomesToActive)
        .field("animator", &ThirdPersonUserControl::animator)
        .field("bloodeffect", &ThirdPersonUserControl::bloodeffect)
        .field("level2endingScene", &ThirdPersonUserControl::level2endingScene)
        .field("LevelObjectives", &ThirdPersonUserControl::LevelObjectives)
        .field("attacksound", &ThirdPersonUserControl::attacksound)
        .field("thingsgather", &ThirdPersonUserControl::thingsgather)
        .field("particles", &ThirdPersonUserControl::particles)
        .field("attackstarted", &ThirdPersonUserControl::attackstarted)
        .field("boneCounter", &ThirdPersonUserControl::boneCounter)
        .field("meat", &ThirdPersonUserControl::meat)
        .op("Jump", &ThirdPersonUserControl::Jump)
        .op("JumpAttack", &ThirdPersonUserControl::JumpAttack)
        .op("OkButtonObjective", &ThirdPersonUserControl::OkButtonObjective)
        .op("ActiveControls", &ThirdPersonUserControl::ActiveControls)
        .op("DeActiveteUI", &ThirdPersonUserControl::DeActiveteUI)
        .op("EndOfAttack", &ThirdPersonUserControl::EndOfAttack)
        .op("AttackeActiveAgain", &ThirdPersonUserControl::AttackeActiveAgain)
        .op("BloodEffect", &ThirdPersonUserControl::BloodEffect)
        .op("BonesCountStatus", &ThirdPersonUserControl::BonesCountStatus)
        .op("ActiveHouseEndingScenerio", &ThirdPersonUserControl::ActiveHouseEndingScenerio)
        .op("GameEnd", &ThirdPersonUserControl::GameEnd);
}

}  // namespace stripes

// What the tiger touches: water, the partner (level 2), bones (level 3), meat and the home
// (levels 4, 7, 10); and the completion that follows an ending scene.
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/SceneLookup.h"
#include "game/frontend/SceneWiring.h"
#include "game/level/GameManager.h"
#include "game/level/TimeTrialScript.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"

namespace stripes {
namespace {

constexpr float kEndingSceneSeconds = 5.f;
constexpr int kMeatForHome = 3;

// The top of a water volume: where its surface is drawn and the tiger swims.
std::optional<float> surfaceOf(const Object& water) {
    const auto* box = water.get<BoxCollider>();
    if (!box)
        return std::nullopt;
    return water.transform().transformPoint(box->center + Vec3(0.f, box->size.y * 0.5f, 0.f)).y;
}

}  // namespace

void ThirdPersonUserControl::onTriggerEnter(Object& other) {
    if (other.hasTag("Swimm")) {
        if (animator)
            animator->setTrigger("Swimming");
        keepAfloat(other);
    } else if (other.hasTag("Partner")) {
        other.setActive(false);
        if (joystick)
            joystick->release();
        SceneWiring::setActive(Controls, false);
        SceneWiring::setActive(level2endingScene, true);
        // The tiger stops dead and is held while the partner scene plays.
        if (RigidBody* body = object().get<RigidBody>()) {
            body->setVelocity(Vec3(0.f));
            body->setKinematic(true);
        }
        invoke<&ThirdPersonUserControl::GameEnd>(kEndingSceneSeconds);
    } else if (other.hasTag("Bone")) {
        // Once the clock has run out the hunt is being totalled; late bones stay where they are.
        if (TimeTrialScript::isTimeOver)
            return;
        if (MinimapMarker* marker = other.get<MinimapMarker>())
            marker->hide();
        pickUp(other);
        ++boneCounter;
        Preferences::setInt(PrefKeys::BoneGet, boneCounter);
        if (bonesCounterText)
            bonesCounterText->setText(std::to_string(boneCounter));
    } else if (other.hasTag("Meat")) {
        pickUp(other);
        ++meatcounter;
        if (meatcounter >= kMeatForHome) {
            Log::info("All Animals are dead");
            switch (currentLevel) {
                case 4:
                    SceneWiring::setActive(HomeReachPoint, true);
                    break;
                case 7:
                    SceneWiring::setActive(HomeReachPoint1, true);
                    break;
                case 10:
                    SceneWiring::setActive(HomeReachPoint2, true);
                    break;
                default:
                    break;
            }
            SceneWiring::setActive(meat, true);
        }
    } else if (other.hasTag("House")) {
        other.setActive(false);
        switch (currentLevel) {
            case 4:
                SceneWiring::setActive(HouseActiveSceneWithMeat, true);
                break;
            case 7:
                SceneWiring::setActive(HouseActiveSceneWithMeat2, true);
                break;
            case 10:
                SceneWiring::setActive(HouseActiveSceneWithMeat3, true);
                break;
            default:
                break;
        }
        // The home scene shows the tiger; GameEnd still runs on the hidden object.
        object().setActive(false);
        DeActiveteUI(false);
        invoke<&ThirdPersonUserControl::GameEnd>(kEndingSceneSeconds);
    }
}

void ThirdPersonUserControl::onTriggerStay(Object& other) {
    if (!other.hasTag("Swimm"))
        return;
    if (animator)
        animator->setTrigger("Swimming");
    keepAfloat(other);
}

void ThirdPersonUserControl::keepAfloat(const Object& water) {
    // Head and back above the surface, not walking on the bed under it.
    const std::optional<float> surface = surfaceOf(water);
    if (m_Character && surface)
        m_Character->setWaterSurface(*surface);
}

void ThirdPersonUserControl::onTriggerExit(Object& other) {
    if (other.hasTag("Swimm") && animator)
        animator->resetTrigger("Swimming");
}

void ThirdPersonUserControl::pickUp(Object& volume) {
    if (adSource)
        adSource->playOneShot(thingsgather);
    if (particles) {
        particles->setActive(true);
        particles->transform().setPosition(volume.transform().position() + Vec3(0.f, 2.f, 0.f));
    }
    volume.setActive(false);  // so it counts once
}

void ThirdPersonUserControl::GameEnd() {
    Log::info("Game Ending called");
    DeActiveteUI(false);
    if (auto* manager = sceneLookup<GameManager>(world()))
        manager->levelcompletebeforeAds();
}

}  // namespace stripes

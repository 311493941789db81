// The player controller's side of the jump attack: hits on animals (from the hit box) and on
// humans (from the tiger's own body), each detector with its own 1 s cooldown, the blood flash,
// and the end of the attack.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Image.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"
#include "game/player/ThirdPersonUserControl.h"

namespace stripes {
namespace {

constexpr float kCooldown = 1.f;
constexpr float kBloodFlash = 0.3f;

void stopAgentOf(const Component& victim) {
    if (NavAgent* agent = victim.object().get<NavAgent>())
        agent->setStopped(true);
}

// The last victim, while it still exists and lives, is held where it stands.
template <class Victim>
void holdIfAlive(const Ref<Object>& object) {
    if (!object)
        return;
    if (Victim* victim = object->get<Victim>(); victim && !victim->animaldead)
        stopAgentOf(*victim);
}

}  // namespace

template <class Victim>
void ThirdPersonUserControl::strike(Object& victim) {
    if (adSource)
        adSource->playOneShot(attacksound);
    Log::info("<color=yellow>RICH</color>   : " + victim.tag());
    collisionGameObject = victim.ref();
    if (Victim* ai = victim.get<Victim>()) {
        stopAgentOf(*ai);
        ai->AttackedByPlayer();
    } else {
        Log::warn("ThirdPersonUserControl: " + victim.path() + " is tagged " + victim.tag() +
                  " but has no character behaviour to hit");
    }
    if (bloodeffect)
        bloodeffect->setEnabled(true);
}

void ThirdPersonUserControl::AttackedByPlayer(Object& gameObjectEnemy) {
    strike<AnimalAIUpdated>(gameObjectEnemy);
    invoke<&ThirdPersonUserControl::BloodEffect>(kBloodFlash);
    invoke<&ThirdPersonUserControl::AttackeActiveAgain>(kCooldown);
}

void ThirdPersonUserControl::onCollisionEnter(Object& other) {
    if (!other.hasTag("Human") || !attackstarted || attackControlMyself)
        return;
    attackControlMyself = true;
    strike<HumanAI>(other);
    invoke<&ThirdPersonUserControl::AttackeActiveAgain>(kCooldown);
    invoke<&ThirdPersonUserControl::BloodEffect>(kBloodFlash);
}

void ThirdPersonUserControl::AttackeActiveAgain() {
    attackControlMyself = false;
}

void ThirdPersonUserControl::BloodEffect() {
    if (bloodeffect)
        bloodeffect->setEnabled(false);
}

void ThirdPersonUserControl::EndOfAttack() {
    attackstarted = false;
    holdIfAlive<AnimalAIUpdated>(collisionGameObject);
    holdIfAlive<HumanAI>(collisionGameObject);
    Log::info("end of attack");
}

}  // namespace stripes

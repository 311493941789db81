/*
 * Drives a character frame by frame and carries it through its death. onFrame acts on the current
 * state, then lets the sight rays and the count of active targets choose the state for the next
 * frame, and finally steers. Hits arrive from outside through AttackedByPlayer: the first shows a
 * reaction, the second kills and schedules the end of the level, if the kills suffice, and the
 * body's removal. onStart checks the scene data first, because the per-frame code uses the lists
 * and components largely without testing them.
 */
#pragma once
// The shared behaviour of NpcAI. Only AnimalAIUpdated.cpp and HumanAI.cpp include this, each
// to instantiate the template for its own kind.
#include "game/npc/NpcAI.h"

#include <optional>
#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Preferences.h"
#include "game/SceneLookup.h"
#include "game/level/GameConstant.h"
#include "game/level/GameManager.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"

namespace stripes {

namespace npc {
inline constexpr float sightRange = 10.f;
inline constexpr int distanceRoutineLayer = 22;  // only these characters' routines act
inline constexpr float releaseWalkTargetWithin = 4.f;
inline constexpr float nearSoundFrom = 1.f, nearSoundTo = 5.f;
inline constexpr float deathDrop = 2.5f;
inline constexpr float gameEndDelay = 2.5f, removalDelay = 3.f;
// A hit shows: its clip plays out before walking or running takes over again, and the body
// flashes warm for a moment.
inline constexpr double hitReaction = 0.5, hitFlash = 0.15;
inline constexpr Color hitFlashTint{1.f, 0.55f, 0.45f, 1.f};
}  // namespace npc

// Being a member of a template, the flag exists once per kind: animals and humans don't affect
// each other, but all characters of one kind share it. When one sets it on starting to run,
// onFrame steers the others of its kind to their own r as well.
template <class Self>
ClassWide<bool> NpcAI<Self>::targetGotAndmovetoward{false};

template <class Self>
void NpcAI<Self>::describe(TypeBuilder<Self>& type) {
    type.field("animalTargetForNevMesh", &NpcAI::animalTargetForNevMesh)
        .field("animations_name", &NpcAI::animations_name)
        .field("t", &NpcAI::t)
        .field("animalAnimationState", &NpcAI::animalAnimationState)
        .field("startpointforRaycast", &NpcAI::startpointforRaycast)
        .field("animationSounds", &NpcAI::animationSounds)
        .field("RemainingDistance", &NpcAI::RemainingDistance)
        .routine("checkRemainingDistance", &NpcAI::checkRemainingDistance)
        .op("callLevelEnd", &NpcAI::callLevelEnd)
        .op("GameEndCalling", &NpcAI::GameEndCalling);
}

template <class Self>
void NpcAI<Self>::onStart() {
    Object& self = object();
    if (auto* player = self.get<AnimationPlayer>())
        animation_component = player->refAs(player);
    if (auto* agent = self.get<NavAgent>())
        animal_navMeshAgent = agent->refAs(agent);
    currentLevel = Preferences::getInt(PrefKeys::CurrentLevel, 0);
    originalState = animalAnimationState;
    // A child of this name takes precedence over the origin set in the scene; without one the
    // scene's value stays.
    if (Object* origin = self.findChild("RaycastPoint"))
        startpointforRaycast = origin->ref();
    if (auto* source = self.get<AudioSource>())
        adSource = source->refAs(source);

    // Broken scene data would crash a character later, in the middle of play; it stands
    // still instead and says once why.
    const std::string problems = sceneDataProblems();
    if (!problems.empty()) {
        standsIdle_ = true;
        const TypeInfo* info = typeInfo();
        Log::warn((info ? info->name : std::string("Character")) + " \"" + self.path() +
                  "\" stands idle: " + problems);
    }
}

// Gathers the problems into one line, such as "no navigation target, no audio source", and returns
// an empty string when there are none. It must run after onStart has looked up the components and
// read the level, since it tests those members. Code that indexes a list or uses the agent
// untested depends on a check here, so a new dependency of that sort needs its own entry.
template <class Self>
std::string NpcAI<Self>::sceneDataProblems() const {
    std::string out;
    auto add = [&out](const std::string& problem) { out += (out.empty() ? "" : ", ") + problem; };
    if (animalTargetForNevMesh.empty())
        add("no navigation target");
    for (const Ref<Object>& target : animalTargetForNevMesh) {
        if (!target) {
            add("a navigation target that does not exist");
            // One missing target is enough to report; going on would repeat the same words for the
            // others.
            break;
        }
    }
    const size_t clips = Self::clipsNeededFor(animalAnimationState);
    if (animations_name.size() < clips) {
        add(std::to_string(animations_name.size()) + " clip names (" + std::to_string(clips) +
            " needed)");
    }
    const size_t sounds = Self::soundsNeeded(animalAnimationState);
    if (animationSounds.size() < sounds) {
        add(std::to_string(animationSounds.size()) + " sounds (" + std::to_string(sounds) +
            " needed)");
    }
    if (!startpointforRaycast)
        add("no \"RaycastPoint\" child and no ray origin");
    if (!animal_navMeshAgent)
        add("no navigation agent");
    if (!animation_component)
        add("no animation player");
    if (!adSource)
        add("no audio source");
    if constexpr (Self::bodyTurnsKinematic) {
        if (!object().template get<RigidBody>())
            add("no rigid body");
    }
    // The piece of meat is needed only when the body is removed, so its template is checked now
    // rather than found missing after the kill.
    if (Self::dropsMeat(currentLevel)) {
        auto* scenes = world().template service<SceneManager>();
        if (!scenes || !scenes->hasTemplate("Meat"))
            add("no \"Meat\" template");
    }
    return out;
}

template <class Self>
void NpcAI<Self>::onFrame() {
    // Comes before the idle test because a character standing idle can still be hit, and its flash
    // would otherwise never fade.
    endHitFlash();
    if (standsIdle_)
        return;
    Randomization(animalAnimationState);
    checkRaycast();
    // Runs after the rays so that Idle has the last word when no target is active, even if the
    // rays have just chosen Walk.
    checkTargetActive();
    if (targetGotAndmovetoward && animal_navMeshAgent && animal_navMeshAgent->enabled())
        headFor(r);
}

template <class Self>
void NpcAI<Self>::Randomization(AnimalAnimationState state) {
    switch (state) {
        case Idle:
            if (animal_navMeshAgent && animal_navMeshAgent->enabled())
                animal_navMeshAgent->stop();
            playClip(0);
            break;
        case Walk:
            playClip(Self::walkClip);
            // A target is kept until the agent is close to it, so the character doesn't change
            // direction each frame. A remaining distance of 3 releases it and the next Walk draws
            // a new one; 4 or more keeps it.
            if (!walktarget) {
                r = randomTargetIndex();
                if (targetActive(r)) {
                    headFor(r);
                    walktarget = true;
                } else {
                    r = randomTargetIndex();  // tried again next Walk
                }
            } else {
                const float remaining = animal_navMeshAgent->remainingDistance();
                if (remaining > 0.f && remaining < npc::releaseWalkTargetWithin)
                    walktarget = false;
            }
            break;
        case Run:
            playClip(2);
            adSource->playOneShot(animationSounds[2]);
            if (!targetGotAndmovetoward) {
                r = randomTargetIndex();
                Log::info(std::to_string(r));
                if (targetActive(r)) {
                    headFor(r);
                    targetGotAndmovetoward = true;
                } else {
                    r = randomTargetIndex();
                    Log::info(allInActive ? "True" : "False");
                }
            } else if (animal_navMeshAgent->enabled()) {
                startRoutine<&NpcAI::checkRemainingDistance>(1.0f);
            }
            break;
        case JumpAttack:
            if (targetActive(r))
                playClip(5);
            break;
        case roar:
            playClip(6);
            adSource->playOneShot(animationSounds[0]);
            break;
        case None:
        case Hit:
        default:
            break;
    }
}

template <class Self>
void NpcAI<Self>::checkRaycast() {
    // A dead character must not look around: finding nothing would set Walk again and replace the
    // death clip.
    if (animaldead)
        return;
    PhysicsWorld* physics = PhysicsWorld::of(world());
    const Vec3 f = transform().forward();
    const Vec3 origin = startpointforRaycast->transform().position();
    std::optional<RaycastHit> found;
    if (physics) {
        // The ray behind is cast only when the one ahead meets nothing, so an object 8 units ahead
        // hides a tiger 3 units behind. Without a physics world nothing is found and the character
        // walks.
        found = physics->raycast(origin, f, npc::sightRange);
        if (!found)
            found = physics->raycast(origin, -f, npc::sightRange);
    }
    if (!found) {
        // This is also the way out of None after a first hit and out of JumpAttack once the tiger
        // is gone. Walk is acted on at once, and the agent is released because Idle or a leap may
        // have stopped it.
        animalAnimationState = Walk;
        Randomization(Walk);
        animal_navMeshAgent->setStopped(false);
        return;
    }
    hit = *found;
    if constexpr (Self::logsSightings)
        Log::info(hit.object->tag());
    // Decided at compile time, so for a kind that doesn't leap this branch does nothing and a
    // sighting leaves its state as it was.
    if constexpr (Self::leapsAtTiger) {
        if (hit.object->hasTag("Player")) {
            animalAnimationState = JumpAttack;
            playClip(5);
            animal_navMeshAgent->setStopped(true);
        }
    }
}

template <class Self>
void NpcAI<Self>::checkTargetActive() {
    // Counted afresh each frame, since targets can be switched off or removed during play.
    activeobject = 0;
    for (size_t i = 0; i < animalTargetForNevMesh.size(); ++i) {
        if (targetActive(static_cast<int>(i)))
            ++activeobject;
    }
    if (activeobject <= 0)
        animalAnimationState = Idle;
}

template <class Self>
Routine NpcAI<Self>::checkRemainingDistance(float time) {
    co_await seconds(time);
    // Tested after the wait because the character may have died during that second, and death
    // disables the agent.
    if (object().layer() != npc::distanceRoutineLayer || !animal_navMeshAgent ||
        !animal_navMeshAgent->enabled()) {
        co_return;
    }
    const float remaining = animal_navMeshAgent->remainingDistance();
    // Both bounds are exclusive: 3 units away plays the sound, 1 or 5 does not.
    if (remaining > npc::nearSoundFrom && remaining < npc::nearSoundTo)
        adSource->play();
    animalAnimationState = Run;
}

template <class Self>
void NpcAI<Self>::AttackedByPlayer() {
    // A character left idle by broken scene data still takes hits and dies, so its level
    // can be finished.
    ++animalHitcount;
    Log::info(std::to_string(animalHitcount));
    // animalHit keeps its initial false in this code, so the second hit passes true, meaning dead,
    // and the first passes false, meaning merely hurt.
    if (animalHitcount == 2) {
        DeathOrAlive(!animalHit);
        Log::info("dead");
    } else {
        DeathOrAlive(animalHit);
        Log::info("hit");
    }
}

template <class Self>
void NpcAI<Self>::DeathOrAlive(bool dead_or_alive) {
    Log::info(std::string("Dead or alive   ") + (dead_or_alive ? "True" : "False"));
    // None has no clip of its own in Randomization, so the state rules leave the hit or death clip
    // alone.
    animalAnimationState = None;
    if (!dead_or_alive) {
        if constexpr (Self::logsHitClip)
            Log::info("Get Hit " + clipName(Self::hitClip));
        playClip(Self::hitClip);
        showHit();
        return;
    }
    Log::info("Dead Anim Is playing " + clipName(Self::deathClip));
    playClip(Self::deathClip);
    // onFrame and the distance routine test enabled(), so this also ends the steering of the dead
    // body.
    if (animal_navMeshAgent)
        animal_navMeshAgent->setEnabled(false);
    if constexpr (Self::bodyDropsAtDeath)
        transform().translateWorld(Vec3(0.f, -npc::deathDrop, 0.f));
    animaldead = true;
    // Raised before animalDeadMethod, which compares the total with the level's goal; this kill
    // has to be in it. The HUD's goal counter reads the same number.
    GameConstant::animaldeadcounter = GameConstant::animaldeadcounter + 1;
    object().setTag("Untagged");
    if constexpr (Self::bodyTurnsKinematic) {
        if (auto* body = object().template get<RigidBody>())
            body->setKinematic(true);
    }
    animalDeadMethod();
}

template <class Self>
void NpcAI<Self>::animalDeadMethod() {
    const int kills = GameConstant::animaldeadcounter;
    Log::info(Self::deadLine(currentLevel, kills));
    const int needed = Self::killsToComplete(currentLevel);
    // The test for needed > 0 matters because 0 means that kills don't end this level, and any
    // total would reach it. For animals on level 6 the goal is 3: the second death passes by, the
    // third schedules the end.
    if (needed > 0 && kills >= needed)
        invoke<&NpcAI::GameEndCalling>(npc::gameEndDelay);
    // Removal comes at 3 s, after the level's end at 2.5 s. Keep that order, as GameEndCalling
    // runs on the very object that callLevelEnd destroys.
    invoke<&NpcAI::callLevelEnd>(npc::removalDelay);
}

// Despite its name this clears away the body and doesn't end the level, which is GameEndCalling's
// part. The meat takes the body's position, so it is placed before the object is destroyed. A
// missing template means no meat, but the removal still goes ahead.
template <class Self>
void NpcAI<Self>::callLevelEnd() {
    if (Self::dropsMeat(currentLevel)) {
        auto* scenes = world().template service<SceneManager>();
        Object* meat = scenes && scenes->hasTemplate("Meat")
                           ? scenes->instantiate("Meat", transform().position(), identityRotation())
                           : nullptr;
        if (meat)
            Log::info(meat->name());
    }
    if (auto* marker = object().template get<MinimapMarker>())
        marker->hide();
    world().destroy(object());
}

template <class Self>
void NpcAI<Self>::GameEndCalling() {
    Log::info("Game End Calling");
    // The player's UI is dealt with before the manager starts the completion, the same order the
    // level clock uses when time runs out. Either step is skipped when its object isn't in the
    // scene.
    if (auto* player = sceneLookup<ThirdPersonUserControl>(world()))
        player->DeActiveteUI(false);
    if (auto* manager = sceneLookup<GameManager>(world()))
        manager->levelcompletebeforeAds();
}

template <class Self>
void NpcAI<Self>::getNavMeshTarget() {
    for (size_t i = 0; i < animalTargetForNevMesh.size(); ++i) {
        r = randomTargetIndex();
        if (r == 0)
            RandomWaypoints();
        else
            headFor(r);
    }
}

template <class Self>
void NpcAI<Self>::RandomWaypoints() {
    if (targetGotAndmovetoward)
        headFor(r);
}

template <class Self>
int NpcAI<Self>::drawBelow(int count) {
    return world().random().range(0, count);
}

// Needs at least one target, which the check in onStart ensures for characters that act.
template <class Self>
int NpcAI<Self>::randomTargetIndex() {
    return drawBelow(static_cast<int>(animalTargetForNevMesh.size()));
}

// A target that has been removed counts as inactive. The index isn't checked, so it must come from
// randomTargetIndex, from a loop over the list, or be the initial 0 of a list that isn't empty.
template <class Self>
bool NpcAI<Self>::targetActive(int index) const {
    const Ref<Object>& target = animalTargetForNevMesh[static_cast<size_t>(index)];
    return target && target->activeSelf();
}

template <class Self>
void NpcAI<Self>::headFor(int index) {
    // A target removed during play is simply not steered to.
    if (Object* target = animalTargetForNevMesh[static_cast<size_t>(index)].get())
        animal_navMeshAgent->setDestination(target->transform().position());
}

// The bounds test serves characters with too few clip names: they can still be hit and die, and
// both paths log a name.
template <class Self>
std::string NpcAI<Self>::clipName(size_t index) const {
    return index < animations_name.size() ? animations_name[index] : std::string();
}

template <class Self>
void NpcAI<Self>::playClip(size_t index) {
    // A hit plays out; only death cuts it short.
    const double now = world().clock().time();
    // After a hit at 10.0 s the walk clip is refused until 10.5 s, while a death at 10.3 s plays
    // at once. hitUntil_ starts at -1, so nothing is held back before the first hit.
    if (now < hitUntil_ && index != Self::hitClip && index != Self::deathClip)
        return;
    // Only a character with broken scene data lacks the player or the name; it shows nothing.
    if (animation_component && index < animations_name.size())
        animation_component->play(animations_name[index]);
}

template <class Self>
void NpcAI<Self>::showHit() {
    const double now = world().clock().time();
    hitUntil_ = now + npc::hitReaction;
    if (auto* look = object().template get<ModelRenderer>()) {
        // The body's own colour is saved only when no flash is running. A second hit within 0.15 s
        // would otherwise save the warm tint as the resting colour, and the body would stay warm.
        if (!flashUntil_)
            restTint_ = look->tint;
        look->tint = npc::hitFlashTint;
        flashUntil_ = now + npc::hitFlash;
    }
}

template <class Self>
void NpcAI<Self>::endHitFlash() {
    if (!flashUntil_ || world().clock().time() < *flashUntil_)
        return;
    if (auto* look = object().template get<ModelRenderer>())
        look->tint = restTint_;
    // Clearing the time makes the colour go back once, not every frame, and lets the next hit save
    // the resting colour anew.
    flashUntil_.reset();
}

}  // namespace stripes

#pragma once
// What wild animals and humans have in common: wandering between navigation targets, the two
// sight rays, taking the tiger's hits, dying on the second and the level's kill rule. Each
// kind derives from NpcAI<itself>, so each gets its own state enumeration and its own
// class-wide flag, and says in a few constants and functions how it differs (clips, what it
// does on sight, its body at death, its log line, its kill rule and meat drop).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Color.h"

namespace stripes {

class AnimationPlayer;
class AudioSource;
class NavAgent;

template <class Self>
class NpcAI : public Behaviour {
  public:
    // Both kinds share one table: the same scene fields and the same names reached by name.
    static void describe(TypeBuilder<Self>& type);

    enum AnimalAnimationState : std::int32_t { Idle = 0, Walk, Run, None, Hit, JumpAttack, roar };

    std::vector<Ref<Object>> animalTargetForNevMesh;

  private:
    Ref<Object> targetForAnimal;
    Ref<NavAgent> animal_navMeshAgent;

  public:
    std::vector<std::string> animations_name;
    Ref<Object> t;
    AnimalAnimationState animalAnimationState = Idle;

  private:
    AnimalAnimationState originalState = Idle;
    Ref<AnimationPlayer> animation_component;
    int r = 0;
    RaycastHit hit;

  public:
    Ref<Object> startpointforRaycast;
    std::vector<AudioClipRef> animationSounds;

  private:
    Ref<AudioSource> adSource;

  public:
    static ClassWide<bool> targetGotAndmovetoward;
    float RemainingDistance = 0.f;

  private:
    int currentLevel = 0;
    bool allInActive = false;
    bool walktarget = false;
    int activeobject = 0;
    std::vector<Ref<Object>> temparray;
    bool animalHit = false;

  public:
    int animalHitcount = 0;
    bool animaldead = false;

    void AttackedByPlayer();
    void DeathOrAlive(bool dead_or_alive);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    template <class AI>
    friend struct NpcAIProbe;  // tests read the private state

    void Randomization(AnimalAnimationState state);
    void checkRaycast();
    void checkTargetActive();
    Routine checkRemainingDistance(float time);
    void animalDeadMethod();
    void callLevelEnd();
    void GameEndCalling();
    void getNavMeshTarget();
    void RandomWaypoints();
    // A uniformly drawn member of an enumeration whose members run from 0 to Last.
    template <class E, E Last>
    E GetRandomEnum() {
        return static_cast<E>(drawBelow(static_cast<int>(Last) + 1));
    }

    // Steps shared by the walk and run rules and the steering.
    int drawBelow(int count);  // uniformly from 0 to count - 1
    int randomTargetIndex();
    bool targetActive(int index) const;
    void headFor(int index);
    void playClip(size_t index);
    std::string clipName(size_t index) const;  // empty when the scene data names none
    void showHit();                            // the hit clip held for its length, and the flash
    void endHitFlash();                        // the body's own colour back once the flash is over
    // Scene data this character cannot live with; it then stands idle for good.
    std::string sceneDataProblems() const;

    bool standsIdle_ = false;
    double hitUntil_ = -1.0;
    std::optional<double> flashUntil_;
    Color restTint_;
};

}  // namespace stripes

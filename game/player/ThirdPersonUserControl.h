#pragma once
// The player controller on the tiger: places it at the level's start point, steers it
// relative to the camera, starts the jump attack and takes its hits, reacts to what the tiger
// touches (water, the partner, bones, meat, the home), ends the bone hunt, and switches the
// HUD for the rest of the game.
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace stripes {

class Animator;
class AudioSource;
class CharacterMotor;
class Image;
class Joystick;
class Text;

class ThirdPersonUserControl : public Behaviour {
  public:
    static void describe(TypeBuilder<ThirdPersonUserControl>& type);

    // Movement and level start.
    void Jump();
    void JumpAttack();
    void OkButtonObjective();
    void ActiveControls();
    void DeActiveteUI(bool status);

    // Attacks.
    void AttackedByPlayer(Object& gameObjectEnemy);
    void EndOfAttack();

    // The end of the bone hunt.
    void BonesCountStatus();
    void ActiveHouseEndingScenerio();

  private:
    Ref<CharacterMotor> m_Character;
    Ref<Object> m_Cam;
    Vec3 m_CamForward{0.f};
    Vec3 m_Move{0.f};
    bool m_Jump = false;

  public:
    std::vector<Ref<Object>> StartPointsLevels;
    Ref<Joystick> joystick;
    Ref<Object> Controls;
    Ref<Object> MiniMap;
    Ref<Object> TimeGameObject;
    Ref<Object> houseSelection;
    Ref<Text> bonesCounterText;
    Ref<Text> totalBonesCollected;
    Ref<Object> BonesStatsScenerio;
    Ref<Text> BonesCollectedUpdated;
    Ref<Text> TotalBonesAfterUpdation;
    Ref<Text> StatusForHomes;
    Ref<Object> HomeReachPoint;
    Ref<Object> HomeReachPoint1;
    Ref<Object> HomeReachPoint2;
    Ref<Object> HouseActiveScene;
    Ref<Object> HouseActiveSceneWithMeat;
    Ref<Object> HouseActiveSceneWithMeat2;
    Ref<Object> HouseActiveSceneWithMeat3;
    std::vector<Ref<Object>> HomesToActive;
    Ref<Animator> animator;
    Ref<Image> bloodeffect;
    Ref<Object> level2endingScene;

  private:
    int currentLevel = 0;

  public:
    Ref<Object> LevelObjectives;
    Ref<AudioSource> adSource;
    AudioClipRef attacksound;
    AudioClipRef thingsgather;
    Ref<Object> particles;

  private:
    float time = 0.f;

  public:
    bool attackstarted = false;

  private:
    Ref<Object> collisionGameObject;
    bool attackControlMyself = false;

  public:
    int boneCounter = 0;
    // Pieces of meat gathered this level, for the HUD's count.
    int meatCarried() const { return meatcounter; }

  private:
    int meatcounter = 0;

  public:
    Ref<Object> meat;

  private:
    int bonescollected = 0;
    int houseNo = 0;
    bool allhousepurchased = false;
    int totalBonesCollectedcounter = 0;
    bool noHomeWillOpen = false;

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onCollisionEnter(Object& other) override;
    void onTriggerEnter(Object& other) override;
    void onTriggerStay(Object& other) override;
    void onTriggerExit(Object& other) override;

  private:
    friend struct ThirdPersonUserControlProbe;  // tests read the private state

    void AttackeActiveAgain();
    void BloodEffect();
    void ActiveHouseAfterBonesCollection();
    void GameEnd();

    // Names the scene references this level needs and lacks, once; steps that need a missing
    // one are skipped from then on.
    void warnAboutMissingWiring() const;
    // The hit shared by both detectors: sound, log line, the victim stopped and told.
    template <class Victim>
    void strike(Object& victim);
    void pickUp(Object& volume);
    void keepAfloat(const Object& water);  // the motor swims at the water's surface
    void showHome(int home);
};

}  // namespace stripes

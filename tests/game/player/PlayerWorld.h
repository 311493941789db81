/*
 * Gives the player tests a world they can build, step and inspect. The constructor prepares types,
 * class-wide values and stored progress; build() then creates the HUD, the world objects and the
 * tiger, in that order because the controller's fields refer to the other two groups, and awakens
 * the roots last. start() adds the first frame, and run() advances in 0.02 s frames. Scene
 * pointers are null until build(), so preferences can be changed before it, and a test may also
 * use just the world and log.
 */
#pragma once
// A small gameplay scene for the tiger: the tiger with its motor, body, sound and animator, the
// HUD with its joystick, ten start points and objectives, the bone-hunt panels, the homes and
// ending scenes, a main camera that follows the tiger, and the level flow manager's two ending
// images. Saved progress lives in memory (a test may share one store between two runs).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gameplay/CharacterMotor.h"
#include "engine/gameplay/FollowCamera.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"

namespace stripes {

// Tests read the controller's private state through this.
struct ThirdPersonUserControlProbe {
    // Returns a copy of the move as the controller worked it out, before the motor limits its
    // length. The probe can read this state but not change it.
    static Vec3 move(const ThirdPersonUserControl& c) { return c.m_Move; }
    static Vec3 camForward(const ThirdPersonUserControl& c) { return c.m_CamForward; }
    static int level(const ThirdPersonUserControl& c) { return c.currentLevel; }
};

namespace test {

// Each call makes a new clip, so two clips with the same name are still different objects.
inline AudioClipRef clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = 0.5;
    return c;
}

// What a test chooses before the fixture exists. The constructor copies what it needs, so later
// changes to the struct have no effect.
struct Scene {
    std::optional<int> level = 1;  // stored "CurrentLevel"; none leaves the key absent
    PlatformKind platform = PlatformKind::Desktop;
    std::optional<Vec3> camera = Vec3(0.f);  // the main camera's Euler angles; none: no camera
};

class PlayerWorld {
  public:
    // With a shared store, store_ stays null and prefs refers to the caller's store, which must
    // then outlive this fixture. Otherwise prefs refers to the store owned here.
    explicit PlayerWorld(Scene setup = {}, PreferencesStore* shared = nullptr)
        : store_(shared ? nullptr : PreferencesStore::inMemory()),
          prefs(shared ? *shared : *store_),
          input(world),
          app(world, setup.platform, "com.test") {
        registerGameTypes();
        // Class-wide values outlive a single world, so they are reset here to keep one test from
        // inheriting what another left behind.
        ClassWideValues::resetAll();
        // Provided before anything is built, so components find the same store that the test reads
        // and writes.
        world.provide<PreferencesStore>(prefs);
        // Without a level nothing is written. In a shared store that leaves whatever level an
        // earlier run saved.
        if (setup.level)
            prefs.setInt(PrefKeys::CurrentLevel, *setup.level);
        cameraAngles = setup.camera;
    }

    // Builds the scene and runs its creation step; the start step runs with the first frame.
    void build() {
        // The tiger must come last: buildTiger() dereferences the pointers that the two calls
        // before it fill in.
        buildHud();
        buildWorldObjects();
        buildTiger();
        // No object is awakened until all are created and wired, so creation code meets a complete
        // scene.
        for (Object* root : roots_)
            world.awaken(*root);
    }
    // Builds and runs the first frame (start step and one physics step).
    void start() {
        build();
        world.frame(0.02f);
    }

    void run(float seconds) {
        // The small slack absorbs rounding in the summed time, which could otherwise add a frame.
        // A length that is no multiple of 0.02 is rounded up: 0.15 s takes eight frames, 0.16 s in
        // all.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f)
            world.frame(0.02f);
    }

    // A trigger volume or body in the world, with a tag; bones carry a minimap marker.
    Object& thing(const std::string& tag, Vec3 at = Vec3(3.f, 0.f, 3.f)) {
        // The object is awakened here and not added to roots_, so this also works when build() was
        // never called.
        Object& o = world.create(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        if (tag == "Bone")
            o.add<MinimapMarker>();
        world.awaken(o);
        return o;
    }
    // Delivers the event straight to the tiger, with no need for the two to overlap. The tiger
    // pointer must be set, so build() has to come first.
    void enter(Object& volume) { world.sendTriggerEnter(*tiger, volume); }
    void stay(Object& volume) { world.sendTriggerStay(*tiger, volume); }
    void leave(Object& volume) { world.sendTriggerExit(*tiger, volume); }

    // A wild animal or a human that takes hits: wired so that it does not stand idle.
    template <class AI>
    AI& victim(const std::string& tag, Vec3 at = Vec3(20.f, 0.f, 20.f)) {
        // The destination lies 5 units along x from the victim, (25, 0, 20) for the default place.
        // With the agent's speed at 0 the victim has somewhere to go but does not walk away from
        // the test.
        Object& target = world.create("Target");
        target.transform().setPosition(at + Vec3(5.f, 0.f, 0.f));
        world.awaken(target);
        Object& o = world.create(tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        world.create("RaycastPoint", &o);
        o.add<NavAgent>().speed = 0.f;
        o.add<AnimationPlayer>();
        o.add<AudioSource>().setPlayOnAwake(false);
        // No ground is created here, so gravity is switched off to keep the victim at its height.
        o.add<RigidBody>().useGravity = false;
        AI& ai = o.add<AI>();
        // The fields are filled between adding the component and awakening the object, so its
        // creation code already sees them.
        ai.animalTargetForNevMesh.push_back(target.ref());
        ai.animations_name = {"idle", "walk", "run", "hit", "death", "jump", "roar"};
        // The middle entry is a filler that keeps the run sound in third place.
        ai.animationSounds = {clip("roar"), clip("unused"), clip("run")};
        world.awaken(o);
        return ai;
    }

    int pref(std::string_view key, int def = 0) const { return prefs.getInt(key, def); }
    void setPref(std::string_view key, int v) { prefs.setInt(key, v); }
    // Counts warnings from every source in the log, not just from the controller.
    int warnings() const {
        int n = 0;
        for (auto& line : log.lines())
            n += line.level == LogLevel::Warning;
        return n;
    }
    // The ending is recognised by its image being switched on, and buildHud() leaves both images
    // off. Valid only after build().
    bool completionStarted() const { return levelComplete->enabled(); }
    bool failureStarted() const { return levelFailed->enabled(); }

    LogCapture log;  // first, so it hears the creation step

  private:
    std::unique_ptr<PreferencesStore> store_;

  public:
    // Members are constructed in this order and destroyed in reverse. The owned store above comes
    // before this reference to it and before the world that is handed it, and so outlives both.
    PreferencesStore& prefs;
    World world;
    Input input;
    Application app;
    std::optional<Vec3> cameraAngles;

    // Non-owning pointers to objects and components in the world. The camera and follow pointers
    // stay null when the scene asks for no camera.
    Object* tiger = nullptr;
    ThirdPersonUserControl* control = nullptr;
    CharacterMotor* motor = nullptr;
    RigidBody* body = nullptr;
    AudioSource* source = nullptr;
    Animator* animator = nullptr;
    Object* camera = nullptr;
    FollowCamera* follow = nullptr;

    Object *controls = nullptr, *time = nullptr, *miniMap = nullptr;
    Joystick* joystick = nullptr;
    Object* houseSelection = nullptr;
    Object* bonePanel = nullptr;
    Text *bonesCounter = nullptr, *totalBones = nullptr;
    Object* statsPanel = nullptr;
    Text *bonesThisRun = nullptr, *bonesTotal = nullptr, *homeStatus = nullptr;
    Image* blood = nullptr;
    Image *levelComplete = nullptr, *levelFailed = nullptr;

    std::vector<Object*> startPoints, objectives, homes;
    Object* levelObjectives = nullptr;
    // Index 0 belongs to level 4, 1 to level 7 and 2 to level 10.
    Object *homeGoal[3] = {}, *homeWithMeat[3] = {};  // levels 4, 7, 10
    Object *houseScene = nullptr, *partnerScene = nullptr, *meat = nullptr, *particles = nullptr;

  private:
    // Creates an inactive object. Only a parentless one joins roots_, so a child is not listed
    // beside the root it hangs from.
    Object& hidden(const std::string& name, Object* parent = nullptr) {
        Object& o = world.create(name, parent);
        o.setActive(false);
        if (!parent)
            roots_.push_back(&o);
        return o;
    }
    void buildHud() {
        Object& canvas = world.create("Canvas");
        roots_.push_back(&canvas);
        // The HUD is hidden while the objective dialog is up.
        controls = &hidden("Controls", &canvas);
        // The joystick object itself stays active and is hidden only through its parent, so
        // showing the controls shows it too.
        Object& stick = world.create("Joystick", controls);
        joystick = &stick.add<Joystick>();
        time = &hidden("Time", &canvas);
        miniMap = &hidden("MiniMap", &canvas);
        houseSelection = &hidden("HouseSelection", &canvas);
        totalBones = &world.create("TotalBones", houseSelection).add<Text>();
        bonePanel = &hidden("BonePanel", &canvas);
        bonesCounter = &world.create("BonesCounter", bonePanel).add<Text>();
        statsPanel = &hidden("BonesStats", &canvas);
        bonesThisRun = &world.create("ThisRun", statsPanel).add<Text>();
        bonesTotal = &world.create("Total", statsPanel).add<Text>();
        homeStatus = &world.create("Status", statsPanel).add<Text>();
        blood = &world.create("Blood", &canvas).add<Image>();
        // Here the component is switched off and not the object, unlike the hidden panels.
        blood->setEnabled(false);

        Object& manager = world.create("GameManager");
        roots_.push_back(&manager);
        GameManager& gm = manager.add<GameManager>();
        levelComplete = &world.create("LevelComplete", &manager).add<Image>();
        levelFailed = &world.create("LevelFailed", &manager).add<Image>();
        levelComplete->setEnabled(false);
        levelFailed->setEnabled(false);
        // The manager gets references to the same two images that completionStarted() and
        // failureStarted() read.
        gm.levelComplete = levelComplete->refAs(levelComplete);
        gm.levelfailed = levelFailed->refAs(levelFailed);
    }

    void buildWorldObjects() {
        Object& points = world.create("StartPoints");
        roots_.push_back(&points);
        levelObjectives = &world.create("LevelObjectives");
        roots_.push_back(levelObjectives);
        for (int i = 0; i < 10; ++i) {
            Object& p = world.create("Start" + std::to_string(i + 1), &points);
            // Level n starts at x = 10n, so level 4 is at (40, 0, 5), and a position tells which
            // start point was used.
            p.transform().setPosition(Vec3(10.f * float(i + 1), 0.f, 5.f));
            startPoints.push_back(&p);
            // Created in level order, because the controller finds a level's objective by child
            // index, with level 1 at child 0.
            objectives.push_back(&hidden("Objective" + std::to_string(i + 1), levelObjectives));
        }
        for (int i = 0; i < 3; ++i) {
            homes.push_back(&hidden("Home" + std::to_string(i + 1)));
            homeGoal[i] = &hidden("HomeGoal" + std::to_string(i));
            homeWithMeat[i] = &hidden("HomeWithMeat" + std::to_string(i));
        }
        houseScene = &hidden("HouseScene");
        houseScene->transform().setPosition(Vec3(50.f, 1.f, 60.f));
        partnerScene = &hidden("PartnerScene");
        meat = &hidden("CarriedMeat");
        particles = &hidden("Particles");
        // Without angles no object carries the MainCamera tag, which is the case the controller
        // warns about.
        if (cameraAngles) {
            camera = &world.create("Main Camera");
            camera->setTag("MainCamera");
            camera->transform().setRotation(eulerDegrees(*cameraAngles));
            follow = &camera->add<FollowCamera>();
            roots_.push_back(camera);
        }
    }

    void buildTiger() {
        tiger = &world.create("Tiger");
        tiger->setTag("Player");
        // The tiger does not begin facing +Z, so a test that needs that heading must set it after
        // build().
        tiger->transform().setRotation(eulerDegrees(Vec3(0.f, 40.f, 0.f)));
        roots_.push_back(tiger);
        body = &tiger->add<RigidBody>();
        body->setKinematic(true);  // held until play starts
        motor = &tiger->add<CharacterMotor>();
        source = &tiger->add<AudioSource>();
        source->setPlayOnAwake(false);
        animator = &tiger->add<Animator>();
        control = &tiger->add<ThirdPersonUserControl>();
        // The target can only be set here, since the camera is created before the tiger.
        if (follow)
            follow->setTarget(tiger);

        auto& c = *control;
        // Pushed in level order, so index 0 is level 1.
        for (Object* p : startPoints)
            c.StartPointsLevels.push_back(p->ref());
        c.joystick = joystick->refAs(joystick);
        c.Controls = controls->ref();
        c.MiniMap = miniMap->ref();
        c.TimeGameObject = time->ref();
        c.houseSelection = houseSelection->ref();
        c.bonesCounterText = bonesCounter->refAs(bonesCounter);
        c.totalBonesCollected = totalBones->refAs(totalBones);
        c.BonesStatsScenerio = statsPanel->ref();
        c.BonesCollectedUpdated = bonesThisRun->refAs(bonesThisRun);
        c.TotalBonesAfterUpdation = bonesTotal->refAs(bonesTotal);
        c.StatusForHomes = homeStatus->refAs(homeStatus);
        c.HomeReachPoint = homeGoal[0]->ref();
        c.HomeReachPoint1 = homeGoal[1]->ref();
        c.HomeReachPoint2 = homeGoal[2]->ref();
        c.HouseActiveScene = houseScene->ref();
        c.HouseActiveSceneWithMeat = homeWithMeat[0]->ref();
        c.HouseActiveSceneWithMeat2 = homeWithMeat[1]->ref();
        c.HouseActiveSceneWithMeat3 = homeWithMeat[2]->ref();
        for (Object* h : homes)
            c.HomesToActive.push_back(h->ref());
        c.animator = animator->refAs(animator);
        c.bloodeffect = blood->refAs(blood);
        c.level2endingScene = partnerScene->ref();
        c.LevelObjectives = levelObjectives->ref();
        c.attacksound = clip("attack");
        c.thingsgather = clip("gather");
        c.particles = particles->ref();
        c.meat = meat->ref();
    }

    std::vector<Object*> roots_;
};

}  // namespace test
}  // namespace stripes

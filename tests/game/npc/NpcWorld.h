#pragma once
// A small gameplay world for the animals and humans: physics for the sight rays, flat ground
// with a navigation mesh, a "Meat" template, saved progress in memory, and (where a test
// wants the level to end) the player controller with its HUD and the level flow manager.
// Characters stand on the ground facing +Z; their agents do not walk (speed 0), so remaining
// distances stay where a test puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gameplay/MinimapMarker.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/level/GameConstant.h"
#include "game/level/GameManager.h"
#include "game/npc/AnimalAIUpdated.h"
#include "game/npc/HumanAI.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/progress/PrefKeys.h"
#include "tests/support/ScratchDir.h"

namespace stripes::test {

inline const std::vector<std::string> kAnimalClips = {"idle",  "walk", "run", "hit",
                                                      "death", "jump", "roar"};
inline const std::vector<std::string> kHumanClips = {"h_idle", "h_hit",  "h_run", "h_3",
                                                     "h_4",    "h_jump", "h_roar"};

inline AudioClipRef sound(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = 0.5;
    return clip;
}

// How one character is set up; `edit` may break its scene data before it wakes.
struct Character {
    Vec3 at{10.f, 0.f, 10.f};
    int state = 1;                 // Walk
    std::vector<Object*> targets;  // none given: one active target 12 units to the right
    int layer = 0;
    bool agent = true;
    bool body = true;  // animals only
    std::function<void(Object&)> edit;
};

inline Character placed(Vec3 at, int state) {
    Character c;
    c.at = at;
    c.state = state;
    return c;
}

struct NpcWorld {
    NpcWorld() {
        registerGameTypes();
        ClassWideValues::resetAll();
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        std::ofstream(root_ / "scenes" / "Gameplay.json") << R"({"objects": []})";
        std::ofstream(root_ / "templates" / "Meat.json")
            << R"({"object": {"name": "Meat", "tag": "Meat"}})";
        world.provide<PreferencesStore>(*store);
        NavGeometry ground;
        ground.addHeightField(Vec3(0.f), 2, 40.f, 40.f, 0.f, {0.f, 0.f, 0.f, 0.f});
        nav.setMesh(NavMesh::bake(ground));
        scenes = std::make_unique<SceneManager>(world, root_, BuildOrder({"Gameplay"}));
    }
    ~NpcWorld() { scenes.reset(); }

    void setLevel(int level) { store->setInt(PrefKeys::CurrentLevel, level); }
    void removeMeatTemplate() { std::filesystem::remove(root_ / "templates" / "Meat.json"); }

    Object& target(Vec3 at, bool active = true) {
        Object& o = world.create("Target");
        o.transform().setPosition(at);
        world.awaken(o);
        o.setActive(active);
        return o;
    }

    // A static box in the way of the sight rays: the tiger, or a tree.
    Object& obstacle(const std::string& name, const std::string& tag, Vec3 at) {
        Object& o = world.create(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.add<BoxCollider>().size = Vec3(1.f, 2.f, 1.f);
        world.awaken(o);
        return o;
    }
    Object& tiger(Vec3 at) { return obstacle("Tiger", "Player", at); }
    Object& tree(Vec3 at) { return obstacle("Tree", "Untagged", at); }

    template <class AI>
    AI& make(Character c = {}) {
        constexpr bool animal = std::is_same_v<AI, AnimalAIUpdated>;
        Object& o = world.create(animal ? "Animal" : "Human");
        o.setTag(animal ? "Enemy" : "Human");
        o.setLayer(c.layer);
        o.transform().setPosition(c.at);
        Object& origin = world.create("RaycastPoint", &o);
        origin.transform().setLocalPosition(Vec3(0.f, 1.f, 0.f));
        if (c.agent)
            o.add<NavAgent>().speed = 0.f;
        o.add<AnimationPlayer>();
        AudioSource& source = o.add<AudioSource>();
        source.setPlayOnAwake(false);
        source.setClip(sound("near"));
        if (animal && c.body)
            o.add<RigidBody>().useGravity = false;
        o.add<MinimapMarker>();
        AI& ai = o.add<AI>();
        if (c.targets.empty())
            c.targets.push_back(&target(c.at + Vec3(12.f, 0.f, 0.f)));
        for (Object* t : c.targets)
            ai.animalTargetForNevMesh.push_back(t->ref());
        ai.animations_name = animal ? kAnimalClips : kHumanClips;
        ai.animationSounds = {sound("roar"), sound("unused"), sound("run")};
        ai.animalAnimationState = static_cast<typename AI::AnimalAnimationState>(c.state);
        if (c.edit)
            c.edit(o);
        world.awaken(o);
        return ai;
    }

    // The player controller with its HUD, and the level flow manager, as GameEndCalling
    // finds them.
    void levelFlow() {
        store->setInt(PrefKeys::SelectedBus, 1);
        controls = &world.create("Controls");
        world.awaken(*controls);
        Object& player = world.create("Player");
        player.setTag("Player");
        auto& control = player.add<ThirdPersonUserControl>();
        control.Controls = controls->ref();
        world.awaken(player);
        Object& managerObject = world.create("GameManager");
        auto& manager = managerObject.add<GameManager>();
        Object& image = world.create("LevelComplete");
        completeImage = &image.add<Image>();
        completeImage->setEnabled(false);
        manager.levelComplete = completeImage->refAs(completeImage);
        world.awaken(image);
        world.awaken(managerObject);
    }

    void frame() { world.frame(0.02f); }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f)
            world.frame(0.02f);
    }

    template <class AI>
    static void kill(AI& ai) {
        ai.AttackedByPlayer();
        ai.AttackedByPlayer();
    }
    static NavAgent& agentOf(Component& c) { return *c.object().get<NavAgent>(); }
    static const std::string& clipOf(Component& c) {
        return c.object().get<AnimationPlayer>()->currentClip();
    }
    // Where on the ground: destinations lie on the mesh, a little above the floor.
    static Vec2 ground(const Vec3& p) { return Vec2(p.x, p.z); }
    static AudioSource& sourceOf(Component& c) { return *c.object().get<AudioSource>(); }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (auto& root : world.roots())
            n += !root->destroyed() && root->name() == name;
        return n;
    }
    int warnings() const {
        int n = 0;
        for (auto& line : log.lines())
            n += line.level == LogLevel::Warning;
        return n;
    }

    const ScratchDir root_{"npc"};
    LogCapture log;
    World world;
    std::unique_ptr<PreferencesStore> store = PreferencesStore::inMemory();
    PhysicsWorld physics{world};
    NavigationSystem nav{world};
    std::unique_ptr<SceneManager> scenes;
    Object* controls = nullptr;
    Image* completeImage = nullptr;
};

}  // namespace stripes::test

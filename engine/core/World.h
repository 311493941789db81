#pragma once
// Everything alive in a run: the objects of the loaded scenes, their behaviours, time, the
// scheduler and the engine modules; and the order of one frame.
//
// One frame:
//  1. systems' beginFrame (platform events, input)
//  2. onStart for behaviours that have not started; then the fixed steps owed by the clock:
//     behaviours' onPhysicsStep, then systems' fixedStep (the physics world, then contact
//     and trigger callbacks)
//  3. onStart for behaviours that have not started (activated during the steps), then
//     onFrame for every active behaviour
//  4. due delayed calls and routine resumptions, in due order
//  5. systems' lateFrame (agents, animation, camera follow, tweens)
//  6. systems' render
//  7. deferred destruction, then systems' endOfFrame (a requested scene load and its
//     notification)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"

namespace stripes {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run; behaviours and routines reach their services through it.
    static World& current();
    static bool hasCurrent();

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }

    // Creates an object. Under an awake parent it is awake at once; a root (or the child of
    // an object still being built) stays asleep until awaken() so it can be filled in first.
    Object& create(std::string name, Object* parent = nullptr);
    // Runs the creation and enable hooks of a built hierarchy.
    void awaken(Object& root);
    // Deferred to the end of the frame; the existence test is false from now on.
    void destroy(Object& object);

    // Scenes: objects belong to the scene of their root. 0 holds the objects kept across loads.
    int activeScene() const { return activeScene_; }
    void setActiveScene(int id) { activeScene_ = id; }
    void keepAcrossLoads(Object& object);
    // Destroys every root of a scene (deferred, as destroy()).
    void unloadScene(int id);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Runs the deferred destruction now (a scene load does, before the next scene wakes).
    void flushDestroyed() { destroyPending(); }

    // Visits every active object of the loaded scenes in hierarchy order, a parent before its
    // children. A visit that returns false ends the walk (a void one walks on).
    template <class F>
    void forEachActive(F&& visit) const {
        std::vector<Object*> stack;
        for (size_t i = roots_.size(); i-- > 0;)
            stack.push_back(roots_[i].get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || o->destroyed())
                continue;
            if constexpr (std::is_void_v<decltype(visit(*o))>) {
                visit(*o);
            } else if (!visit(*o)) {
                return;
            }
            for (size_t i = o->children().size(); i-- > 0;)
                stack.push_back(o->children()[i].get());
        }
    }

    // The first active object with this name in the loaded scenes.
    Object* findActive(std::string_view name) const;
    // The object at "Root/Child/Grandchild" in the loaded scenes, active or not; null if none.
    Object* findByPath(std::string_view path) const;
    // The single live instance of a behaviour class; an active one is preferred.
    template <class T>
    T* findObjectOfType() const {
        T* inactive = nullptr;
        for (Behaviour* b : behaviours_) {
            if (!b || b->object().destroyed())
                continue;
            if (auto* t = dynamic_cast<T*>(b)) {
                if (t->object().activeInHierarchy())
                    return t;
                if (!inactive)
                    inactive = t;
            }
        }
        return inactive;
    }

    void frame(float realSeconds);
    // The app went to the background (true) or came back (false).
    void applicationPause(bool paused);

    // Engine modules, each in its named place; every step of the frame runs them in that
    // order (modules of one place in the order they were added).
    struct PlacedSystem {
        SystemOrder place;
        System* system;
    };
    void addSystem(System& system, SystemOrder place);
    void removeSystem(System& system);
    const std::vector<PlacedSystem>& systems() const { return systems_; }

    // Services by type: each module offers its own interface here. Behaviours ask for theirs
    // many times a step (every ray), so a type's service sits at a fixed place of its own.
    template <class T>
    void provide(T& service) {
        const size_t slot = serviceSlot<T>();
        if (services_.size() <= slot)
            services_.resize(slot + 1, nullptr);
        services_[slot] = &service;
    }
    template <class T>
    void withdraw(T& service) {
        const size_t slot = serviceSlot<T>();
        if (slot < services_.size() && services_[slot] == &service)
            services_[slot] = nullptr;
    }
    template <class T>
    T* service() const {
        const size_t slot = serviceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    // Called by Object and Component.
    void componentAdded(Object& object, Component& component);
    void refreshActivation(Object& object);
    void setComponentEnabled(Component& component, bool on);

    // Dispatch of physics callbacks to the behaviours of an object. Either side may be
    // destroyed by a callback; the rest of the dispatch then stops for that pair.
    void sendCollisionEnter(Object& self, Object& other);
    void sendTriggerEnter(Object& self, Object& other);
    void sendTriggerStay(Object& self, Object& other);
    void sendTriggerExit(Object& self, Object& other);

    size_t behaviourCount() const { return behaviours_.size(); }
    // Goes up whenever an object is destroyed or changes activation, so a cache of which
    // objects are live (the scenery's rays) knows when to look again.
    uint64_t lifeChanges() const { return lifeChanges_; }

  private:
    friend class Object;
    // Places in services_, one per service type, handed out as each type is first named.
    static size_t newServiceSlot();
    template <class T>
    static size_t serviceSlot() {
        static const size_t slot = newServiceSlot();
        return slot;
    }
    static void markDestroyed(Object& object);
    void activateTree(Object& object, bool parentActive);
    void componentBecame(Component& c, bool live);
    void physicsStep();
    void startPending();
    void frameAll();
    void destroyPending();
    void destroyNow(Object& object);
    template <class F>
    void sendToBehaviours(Object& self, Object& other, F&& hook);

    Clock clock_;
    Scheduler scheduler_;
    Random random_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Behaviour*> behaviours_;
    bool behavioursHaveGaps_ = false;
    // Behaviours not yet started, in the order they came (gaps where one went), so the
    // starts before and after the steps do not walk every behaviour of the world.
    std::vector<Behaviour*> unstarted_;
    uint64_t lifeChanges_ = 0;
    std::vector<Object*> pendingDestroy_;
    std::vector<PlacedSystem> systems_;
    std::vector<void*> services_;  // by serviceSlot<T>()
    int activeScene_ = 1;
    World* previous_ = nullptr;
};

}  // namespace stripes

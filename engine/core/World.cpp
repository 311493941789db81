/*
 * Owns the object trees and drives their lives: awaken opens a tree to its hooks, and frame runs
 * modules, behaviours and delayed calls in a set order. Destruction has two stages: destroy marks
 * a subtree at once, so handles and loops pass it by, and destroyPending frees it after rendering.
 * Hooks may add objects and components while lists are being walked, so those loops go by index,
 * and a freed behaviour leaves a null in behaviours_ or unstarted_ until the list is next closed
 * up.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace stripes {
namespace {
// The newest world. Each one remembers its predecessor in previous_, so ending an inner world
// brings the outer one back.
World* g_current = nullptr;

// Component::isActiveAndEnabled and awake, read in place: this runs for every behaviour
// several times a frame.
bool live(const Behaviour* b) {
    if (!b || !b->enabled())
        return false;
    const Object& o = b->object();
    return o.activeInHierarchy() && !o.destroyed() && o.awake();
}
}  // namespace

size_t World::newServiceSlot() {
    // One count for all worlds rather than one for each; being atomic, it gives two threads that
    // ask at once different numbers.
    static std::atomic<size_t> next{0};
    return next++;
}

World::World() : previous_(g_current) {
    g_current = this;
}

void World::markDestroyed(Object& o) {
    // Both marks are needed: handles and delayed calls read the shared token, which outlives the
    // object, while the world's own loops read the flag.
    o.token_->alive = false;
    o.destroyed_ = true;
}

World::~World() {
    // Teardown runs no hooks: the engine modules may already be gone.
    scheduler_.clear();
    // Routines are stopped while the objects still stand. A null is the gap of a behaviour already
    // freed.
    for (Behaviour* b : behaviours_) {
        if (b)
            b->stopAllRoutines();
    }
    behaviours_.clear();
    unstarted_.clear();
    // Handles kept elsewhere must read as gone once their objects are.
    std::vector<Object*> stack;
    for (auto& r : roots_)
        stack.push_back(r.get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        markDestroyed(*o);
        for (auto& c : o->children_)
            stack.push_back(c.get());
    }
    roots_.clear();
    if (g_current == this)
        g_current = previous_;
}

World& World::current() {
    // Without a world this ends the program, so code that may run outside one asks hasCurrent
    // first.
    if (!g_current) {
        std::fprintf(stderr, "W fatal: no world is running\n");
        std::abort();
    }
    return *g_current;
}

bool World::hasCurrent() {
    return g_current != nullptr;
}

Object& World::create(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& o = *obj;
    if (parent) {
        o.parent_ = parent;
        // Under an awake, active parent, components added to the new object run their hooks at
        // once; under a sleeping one they wait for awaken.
        o.awake_ = parent->awake_;
        o.activeInHierarchy_ = parent->activeInHierarchy_;
        // Under a parent already destroyed it goes with that parent.
        if (parent->destroyed())
            markDestroyed(o);
        parent->children_.push_back(std::move(obj));
    } else {
        // Only a root is given the scene id here, as unloadScene looks at roots alone; a child
        // goes or stays with its root.
        o.scene_ = activeScene_;
        roots_.push_back(std::move(obj));
    }
    return o;
}

// Marks the whole tree awake before running any hook, so a hook that reaches a relative finds it
// awake too. The order is parent first, then each child with its own branch: A with children B and
// C gives A, B, everything under B, then C.
void World::awaken(Object& root) {
    std::vector<Object*> order;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->awake_)
            continue;
        o->awake_ = true;
        order.push_back(o);
        for (size_t i = o->children_.size(); i-- > 0;)
            stack.push_back(o->children_[i].get());
    }
    for (Object* o : order) {
        // An inactive object is awake from now on but gets no hooks; activateTree runs them when
        // it first becomes active.
        if (!o->activeInHierarchy_ || o->destroyed())
            continue;
        // The size is read anew each turn because onCreate may add a component. That one has
        // already had its hooks through componentAdded, and its created_ and enableHookOn_ flags
        // keep this loop from repeating them.
        for (size_t i = 0; i < o->components_.size(); ++i)
            componentBecame(*o->components_[i], true);
    }
}

void World::componentAdded(Object& object, Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        // The behaviour remembers its place in both lists, so destroyNow can clear its entries
        // without a search.
        b->listIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        b->startIndex_ = unstarted_.size();
        unstarted_.push_back(b);
    }
    if (object.awake_ && object.activeInHierarchy_)
        componentBecame(component, true);
}

// Brings one component in line with its object's state. onCreate runs once, the first time the
// object is active, even if the component is disabled; onEnable and onDisable alternate, with
// enableHookOn_ telling which came last.
void World::componentBecame(Component& c, bool objectActive) {
    Object& o = *c.owner_;
    if (o.destroyed())
        return;
    if (objectActive) {
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        // Everything is asked again because onCreate may have disabled the component, or
        // deactivated or destroyed the object.
        if (c.enabled_ && !c.enableHookOn_ && o.activeInHierarchy_ && !o.destroyed()) {
            // Set before the call, so that an onEnable that disables its own component gets the
            // matching onDisable.
            c.enableHookOn_ = true;
            c.onEnable();
        }
    } else if (c.enableHookOn_) {
        c.enableHookOn_ = false;
        c.onDisable();
    }
}

void World::setComponentEnabled(Component& c, bool on) {
    c.enabled_ = on;
    Object& o = *c.owner_;
    // Here only the wish is recorded; componentBecame reads it when the object becomes active.
    if (!o.awake_ || !o.activeInHierarchy_ || o.destroyed())
        return;
    if (on && !c.enableHookOn_) {
        componentBecame(c, true);
    } else if (!on && c.enableHookOn_) {
        c.enableHookOn_ = false;
        c.onDisable();
    }
}

void World::refreshActivation(Object& object) {
    // A root counts as having an active parent, so its own switch alone decides.
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    activateTree(object, parentActive);
}

void World::activateTree(Object& top, bool parentActive) {
    // First settle every flag of the subtree, then run the hooks, so that a hook sees the
    // whole hierarchy in its new state.
    std::vector<Object*> changed;
    std::vector<std::pair<Object*, bool>> stack{{&top, parentActive}};
    while (!stack.empty()) {
        auto [o, parentOn] = stack.back();
        stack.pop_back();
        const bool now = parentOn && o->activeSelf_;
        // Nothing below can change either, so the branch is skipped: a child switched off by
        // itself stays off when its parent comes on.
        if (now == o->activeInHierarchy_)
            continue;
        o->activeInHierarchy_ = now;
        changed.push_back(o);
        ++lifeChanges_;
        for (size_t i = o->children_.size(); i-- > 0;)
            stack.push_back({o->children_[i].get(), now});
    }
    for (Object* o : changed) {
        if (!o->awake_ || o->destroyed())
            continue;
        // Read now rather than taken from the first pass, as an earlier hook may have switched the
        // object back.
        const bool now = o->activeInHierarchy_;
        for (size_t i = 0; i < o->components_.size(); ++i)
            componentBecame(*o->components_[i], now);
    }
}

void World::destroy(Object& object) {
    if (object.destroyed())
        return;
    ++lifeChanges_;
    // The whole subtree reads as destroyed from here on, though an awake object stays in memory
    // until destroyPending, so a component may destroy its own object and finish its call.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        markDestroyed(*o);
        for (auto& c : o->children_)
            stack.push_back(c.get());
    }
    if (!object.awake_ && !object.parent_) {
        // Never awake: no hook ran, so it goes at once (a scene that failed to load).
        destroyNow(object);
        return;
    }
    pendingDestroy_.push_back(&object);
}

void World::keepAcrossLoads(Object& object) {
    // The mark goes on the root, so the whole tree around the object stays when a scene with
    // another id is unloaded.
    object.root().scene_ = 0;
}

void World::unloadScene(int id) {
    // Listed first: a root that never woke leaves the list at once.
    std::vector<Object*> doomed;
    for (auto& r : roots_) {
        if (r->scene_ == id)
            doomed.push_back(r.get());
    }
    for (Object* o : doomed)
        destroy(*o);
}

Object* World::findActive(std::string_view name) const {
    Object* found = nullptr;
    forEachActive([&](Object& o) {
        if (o.name() == name)
            found = &o;
        return !found;
    });
    return found;
}

// Follows names from a root down: "Level/Tiger/Head" picks the root "Level", then "Tiger" under
// it, then "Head". The first live root with the right name is the only one tried, even if the rest
// of the path exists under another of the same name.
Object* World::findByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    Object* at = nullptr;
    for (auto& root : roots_) {
        if (!root->destroyed() && root->name_ == first) {
            at = root.get();
            break;
        }
    }
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    while (at && !rest.empty()) {
        const size_t next = rest.find('/');
        at = at->findChild(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return at && !at->destroyed() ? at : nullptr;
}

void World::addSystem(System& system, SystemOrder place) {
    // The search lands behind all modules of the same place, so those run in the order they were
    // added.
    auto after = std::upper_bound(systems_.begin(), systems_.end(), place,
                                  [](SystemOrder p, const PlacedSystem& s) { return p < s.place; });
    systems_.insert(after, {place, &system});
}

void World::removeSystem(System& system) {
    std::erase_if(systems_, [&](const PlacedSystem& s) { return s.system == &system; });
}

// Runs one frame. The clock turns real time into a number of fixed steps, which may differ from
// frame to frame, while onFrame and the later stages run once.
void World::frame(float realSeconds) {
    const int steps = clock_.beginFrame(realSeconds);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->beginFrame(*this);
    // New behaviours start before the physics steps too, so their first contacts count.
    startPending();
    for (int s = 0; s < steps; ++s) {
        physicsStep();
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i].system->fixedStep(*this, Clock::kFixedStep);
    }
    // A second round, so behaviours made during the physics steps get onStart before this frame's
    // onFrame.
    startPending();
    frameAll();
    // After onFrame and before lateFrame: a call that onFrame sets for the present time still runs
    // in this frame, and what it moves is seen by the camera and the renderer.
    scheduler_.runDue(clock_.time());
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->lateFrame(*this);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->render(*this);
    // Rendering is over, and the scene manager, which loads in endOfFrame, has not yet begun.
    destroyPending();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].system->endOfFrame(*this);
}

void World::physicsStep() {
    // The count is fixed beforehand, so behaviours added by a hook wait for the next pass; the
    // entry is read by index because adding may move the list's storage.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && live(b))
            b->onPhysicsStep();
    }
}

void World::startPending() {
    // Those that come during the starts wait for the next call, as they always have.
    const size_t n = unstarted_.size();
    bool gaps = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = unstarted_[i];
        if (!b) {
            gaps = true;
        } else if (live(b)) {
            b->started_ = true;
            // The behaviour leaves the list before onStart runs: SIZE_MAX fails the range test in
            // destroyNow, and the null keeps it from being started twice. One that is not live
            // stays listed until it is.
            b->startIndex_ = SIZE_MAX;
            unstarted_[i] = nullptr;
            gaps = true;
            b->onStart();
        }
    }
    if (!gaps)
        return;
    std::erase(unstarted_, nullptr);
    // Places must match the closed-up list, as destroyNow relies on them: in [A, null, C], C moves
    // from 2 to 1.
    for (size_t i = 0; i < unstarted_.size(); ++i)
        unstarted_[i]->startIndex_ = i;
}

void World::frameAll() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && live(b))
            b->onFrame();
    }
}

void World::applicationPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Unlike the frame hooks, this one also reaches live behaviours that have not started.
        if (b && live(b))
            b->onApplicationPause(paused);
    }
}

void World::destroyPending() {
    // Hooks run below may destroy further objects; these form a new batch that is handled in the
    // same frame.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        // Keep only the tops: an object under a destroyed parent goes with that parent.
        std::vector<Object*> tops;
        for (Object* o : batch) {
            // If a child and then its parent were destroyed, the batch holds both but only the
            // parent is kept; freeing the child by itself as well would leave a dangling pointer.
            if ((!o->parent_ || !o->parent_->destroyed()) &&
                std::find(tops.begin(), tops.end(), o) == tops.end()) {
                tops.push_back(o);
            }
        }
        for (Object* o : tops)
            destroyNow(*o);
    }
    // Closed up here rather than in destroyNow, which hooks can bring about while a loop over
    // behaviours_ is still counting by index.
    if (behavioursHaveGaps_) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->listIndex_ = i;
        behavioursHaveGaps_ = false;
    }
}

// Runs the closing hooks for the whole tree, parents before children, and frees it only
// afterwards, so a hook can still reach its relatives.
void World::destroyNow(Object& top) {
    std::vector<Object*> all{&top};
    for (size_t i = 0; i < all.size(); ++i) {
        for (auto& c : all[i]->children_)
            all.push_back(c.get());
    }
    for (Object* o : all) {
        markDestroyed(*o);  // also those that came under it after destroy()
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Each closing hook answers an opening one: onDisable comes only if onEnable was the
            // last of the pair, and onDestroy only if onCreate ran.
            if (c.enableHookOn_) {
                c.enableHookOn_ = false;
                c.onDisable();
            }
            if (c.created_)
                c.onDestroy();
            if (auto* b = dynamic_cast<Behaviour*>(&c)) {
                b->stopAllRoutines();
                // The entry is cleared only if it still holds this very behaviour, so an outdated
                // place cannot wipe out another's.
                if (b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b) {
                    behaviours_[b->listIndex_] = nullptr;
                    behavioursHaveGaps_ = true;
                }
                if (b->startIndex_ < unstarted_.size() && unstarted_[b->startIndex_] == b)
                    unstarted_[b->startIndex_] = nullptr;
            }
        }
    }
    // The parent's list, or roots_, owns the top, and erasing it there frees everything below; no
    // pointer in all may be used after this.
    auto& list = top.parent_ ? top.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &top; });
    if (it != list.end())
        list.erase(it);
}

template <class F>
void World::sendToBehaviours(Object& self, Object& other, F&& hook) {
    const auto selfToken = self.token();
    const auto otherToken = other.token();
    for (size_t i = 0; i < self.components_.size(); ++i) {
        // Asked before each hook, since the one before may have destroyed either object; the
        // tokens are held as copies and can be read regardless.
        if (!selfToken->alive || !otherToken->alive)
            return;
        auto* b = dynamic_cast<Behaviour*>(self.components_[i].get());
        // live also turns away the null that the cast gives for a component that is not a
        // behaviour. No contact arrives before onStart.
        if (live(b) && b->started_)
            hook(*b);
    }
}

// Tells one side only: self's behaviours hear about other, so informing both objects takes two
// calls with the arguments swapped.
void World::sendCollisionEnter(Object& self, Object& other) {
    sendToBehaviours(self, other, [&](Behaviour& b) { b.onCollisionEnter(other); });
}
void World::sendTriggerEnter(Object& self, Object& other) {
    sendToBehaviours(self, other, [&](Behaviour& b) { b.onTriggerEnter(other); });
}
void World::sendTriggerStay(Object& self, Object& other) {
    sendToBehaviours(self, other, [&](Behaviour& b) { b.onTriggerStay(other); });
}
void World::sendTriggerExit(Object& self, Object& other) {
    sendToBehaviours(self, other, [&](Behaviour& b) { b.onTriggerExit(other); });
}

}  // namespace stripes

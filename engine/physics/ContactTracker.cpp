/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on game objects. `collect`
 * compares the pairs touching now with those remembered in `pairs_` and queues what changed;
 * `dispatch` sends the queues later, so callbacks do not run inside the manifold loop. Solid pairs
 * get only an enter; stays and exits are for triggers.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsProxy.h"

namespace stripes {
namespace {

// Packs two ids into one key, the first in the upper half: 3 and 7 give (3 << 32) | 7.
uint64_t keyOf(uint32_t low, uint32_t high) {
    return (uint64_t(low) << 32) | high;
}
bool involves(uint64_t key, uint32_t id) {
    return uint32_t(key >> 32) == id || uint32_t(key) == id;
}

}  // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
    touching_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        PhysicsProxy* a = PhysicsProxy::of(m->getBody0());
        PhysicsProxy* b = PhysicsProxy::of(m->getBody1());
        // Ordering by id gives a pair the same key whichever body Bullet lists first.
        if (a->id > b->id)
            std::swap(a, b);
        const uint64_t key = keyOf(a->id, b->id);
        // A pair starts touching when the shapes overlap, and lasts while Bullet keeps any
        // contact point (they stay within a small distance), so a resting body does not
        // flicker in and out of contact.
        bool touches = pairs_.count(key) > 0;
        for (int k = 0; !touches && k < points; ++k) {
            touches = m->getContactPoint(k).getDistance() <= 0.f;
        }
        if (touches)
            touching_.push_back({key, a, b});
    }
    // Two proxies may share several manifolds. Sorting brings their duplicates together for
    // `unique`, and the binary search below needs the order too.
    std::sort(touching_.begin(), touching_.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                    touching_.end());

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const bool still = std::binary_search(
            touching_.begin(), touching_.end(), Touch{it->first, nullptr, nullptr},
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
        if (still) {
            ++it;
        } else {
            end(it->second);
            it = pairs_.erase(it);
        }
    }

    // Events are rebuilt on each call, while `exits_` keeps growing until `dispatch` takes it.
    events_.clear();
    for (const Touch& t : touching_) {
        auto [it, fresh] = pairs_.try_emplace(t.key);
        Pair& p = it->second;
        if (fresh) {
            p.a = t.a->object->ref();
            p.b = t.b->object->ref();
            p.trigger = t.a->kind == ProxyKind::Trigger || t.b->kind == ProxyKind::Trigger;
            events_.push_back({t.key, Kind::Enter});
        } else if (p.trigger) {
            events_.push_back({t.key, Kind::Stay});
        }
    }
}

// Ends the pairs of one id at once, without waiting for the next `collect`; their exits go out
// with the next `dispatch`.
void ContactTracker::entryRemoved(uint32_t id) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (involves(it->first, id)) {
            end(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Only a side that was told of the overlap is owed an exit, so a pair that ends before delivery
// leaves silently.
void ContactTracker::end(const Pair& pair) {
    if (pair.trigger && (pair.toldA || pair.toldB)) {
        exits_.push_back({pair.a, pair.b, pair.toldA, pair.toldB});
    }
}

void ContactTracker::dispatch(World& world) {
    // Swapped into a local because a callback may end pairs and append to `exits_` during the
    // loop; those wait for the next `dispatch`.
    std::vector<Exit> exits;
    exits.swap(exits_);
    for (const Exit& e : exits) {
        // A destroyed object gets no exit and causes none.
        if (e.toldA && e.a && e.b)
            world.sendTriggerExit(*e.a, *e.b);
        if (e.toldB && e.a && e.b)
            world.sendTriggerExit(*e.b, *e.a);
    }
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events)
        deliver(world, e);
}

void ContactTracker::deliver(World& world, const Event& event) {
    for (int side = 0; side < 2; ++side) {
        // Looked up again for each side: the first side's callback may have ended the pair.
        auto it = pairs_.find(event.key);
        if (it == pairs_.end())
            return;
        Pair& p = it->second;
        Object* self = (side == 0 ? p.a : p.b).get();
        Object* other = (side == 0 ? p.b : p.a).get();
        if (!self || !other)
            return;
        (side == 0 ? p.toldA : p.toldB) = true;
        // The told flag is set before the callback, so a trigger pair ended inside it still queues
        // this side's exit. `p` may be gone after the call and must not be used then.
        if (!p.trigger) {
            world.sendCollisionEnter(*self, *other);
        } else if (event.kind == Kind::Enter) {
            world.sendTriggerEnter(*self, *other);
        } else {
            world.sendTriggerStay(*self, *other);
        }
    }
}

}  // namespace stripes

#pragma once
// Which pairs of physics entries touch, step after step, and the callbacks that follow from
// it: collision enter on a pair's first contact, trigger enter, stay and exit. Pairs are kept
// by entry ids and object handles, never by pointers into the world, so callbacks may destroy
// or deactivate anything.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"

class btDispatcher;

namespace stripes {

class Object;
class World;
struct PhysicsProxy;

class ContactTracker {
  public:
    // Reads the touching pairs from Bullet's contact manifolds after a step.
    void collect(btDispatcher& dispatcher);
    // An entry left the world: its pairs end now, trigger pairs with an exit at the next
    // dispatch.
    void entryRemoved(uint32_t id);
    // Sends the exits, then the enters and stays, to both sides of each pair.
    void dispatch(World& world);

  private:
    struct Pair {
        Ref<Object> a, b;  // a is the entry with the lower id
        bool trigger = false;
        bool toldA = false, toldB = false;  // which sides heard of the enter
    };
    struct Exit {
        Ref<Object> a, b;
        bool toldA, toldB;
    };
    enum class Kind { Enter, Stay };
    struct Event {
        uint64_t key;
        Kind kind;
    };
    struct Touch {
        uint64_t key;
        PhysicsProxy* a;
        PhysicsProxy* b;
    };

    void end(const Pair& pair);
    void deliver(World& world, const Event& event);

    std::map<uint64_t, Pair> pairs_;  // ordered: callbacks go out in a fixed order
    std::vector<Exit> exits_;
    std::vector<Event> events_;
    std::vector<Touch> touching_;
};

}  // namespace stripes

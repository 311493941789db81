#pragma once
// A small physics world for the tests: objects with colliders and bodies made in code, a
// Listener on each that writes every contact callback into a shared journal, and fixed steps
// driven by whole frames (one step each).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace stripes::test {

using Journal = std::vector<std::string>;

// Writes "Self.enter(Other)", "Self.stay(Other)", "Self.exit(Other)", "Self.hit(Other)".
class Listener : public Behaviour {
  public:
    Journal* journal = nullptr;
    // Runs after a callback was written down, with the callback's name and the other side.
    std::function<void(Listener&, const std::string&, Object&)> then;

  protected:
    void onCollisionEnter(Object& other) override { note("hit", other); }
    void onTriggerEnter(Object& other) override { note("enter", other); }
    void onTriggerStay(Object& other) override { note("stay", other); }
    void onTriggerExit(Object& other) override { note("exit", other); }

  private:
    void note(const std::string& what, Object& other) {
        journal->push_back(object().name() + "." + what + "(" + other.name() + ")");
        if (then)
            then(*this, what, other);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // An object at `at` with a Listener, still asleep so that components can be added.
    Object& make(const std::string& name, Vec3 at, Object* parent = nullptr) {
        Object& o = world.create(name, parent);
        o.transform().setLocalPosition(at);
        o.add<Listener>().journal = &journal;
        return o;
    }
    // A collider is filled in before it joins its object: under an awake parent it enters
    // the physics world at once.
    template <class C>
    static C& attach(Object& o, std::unique_ptr<C> collider) {
        C& c = *collider;
        o.addComponent(std::move(collider));
        return c;
    }
    static BoxCollider& boxOn(Object& o, Vec3 size, bool trigger = false) {
        auto b = std::make_unique<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return attach(o, std::move(b));
    }
    static RigidBody& bodyOn(Object& o, bool kinematic) {
        auto& b = o.add<RigidBody>();
        b.setKinematic(kinematic);
        return b;
    }
    // A static box (or trigger volume), awake.
    Object& box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        Object& o = make(name, at);
        boxOn(o, size, trigger);
        world.awaken(o);
        return o;
    }
    // A unit box with a body, awake.
    Object& bodyBox(const std::string& name, Vec3 at, bool kinematic) {
        Object& o = make(name, at);
        bodyOn(o, kinematic);
        boxOn(o, Vec3(1.f));
        world.awaken(o);
        return o;
    }
    static Listener& listener(Object& o) { return *o.get<Listener>(); }

    // One frame of one physics step; behaviours start in the first one.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
    int count(const std::string& line) const {
        return int(std::count(journal.begin(), journal.end(), line));
    }

    Journal journal;
    World world;
    PhysicsWorld physics{world};
};

}  // namespace stripes::test

#pragma once
// A small world for the navigation tests: a navigation module, flat ground baked in code
// (with boxes on it where a test wants them), agents on objects, and frames of game time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace stripes::test {

// Flat ground from (0, 0, 0) to (width, 0, depth).
inline NavGeometry flatGround(float width, float depth) {
    NavGeometry g;
    g.addHeightField(Vec3(0.f), 2, width, depth, 0.f, {0.f, 0.f, 0.f, 0.f});
    return g;
}

inline NavObstacle box(const Vec3& center, const Vec3& size) {
    return NavObstacle{center, size * 0.5f, identityRotation()};
}

class NavWorld : public ::testing::Test {
  protected:
    // A 40 x 40 field with the given boxes on it.
    void useField(std::vector<NavObstacle> boxes = {}) {
        NavGeometry g = flatGround(40.f, 40.f);
        g.obstacles = std::move(boxes);
        nav.setMesh(NavMesh::bake(g));
    }

    NavAgent& agentAt(const Vec3& position, const std::string& name = "Animal") {
        Object& o = world.create(name);
        o.transform().setPosition(position);
        NavAgent& agent = o.add<NavAgent>();
        world.awaken(o);
        return agent;
    }

    // Frames of 0.02 s until `done` or the time runs out; returns the game time taken.
    template <class Done>
    float runUntil(Done done, float seconds) {
        float t = 0.f;
        while (!done() && t < seconds) {
            world.frame(0.02f);
            t += 0.02f;
        }
        return t;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(0.02f);
    }

    World world;
    NavigationSystem nav{world};
};

}  // namespace stripes::test

#pragma once
// A small world for the animation tests: the animation module reading the fixture tables in
// tests/engine/animation/data, and actors that carry a Listener, a behaviour that writes down
// every animation event it receives with the frame it came in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace stripes::test {

class Listener : public Behaviour {
  public:
    static void registerType();

    std::vector<std::string> heard;  // "EndOfAttack@45"

    void EndOfAttack() { note("EndOfAttack"); }
    void FootDown() { note("FootDown"); }
    void FootUp() { note("FootUp"); }
    void Lap() { note("Lap"); }
    void PlayIdle();  // plays "Idle" on its object's player

  private:
    void note(const std::string& op);
};

// Frames at which `heard` holds `op`.
std::vector<long> framesOf(const Listener& l, const std::string& op);

class AnimationWorld : public ::testing::Test {
  protected:
    AnimationWorld();

    // An awake actor with a player on the fixture table and a Listener.
    AnimationPlayer& player(const std::string& name = "actor");
    // An awake actor with an animator on the fixture controller and a Listener.
    Animator& animator(const std::string& name = "actor");
    static Listener& listener(Component& c) { return *c.object().get<Listener>(); }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }

    // Warning lines equal to `text`.
    int warnings(const std::string& text) const {
        int n = 0;
        for (auto& line : log.lines())
            n += line.level == LogLevel::Warning && line.text == text;
        return n;
    }

    static std::string dataDir() { return STRIPES_SOURCE_DIR "/tests/engine/animation/data"; }

    LogCapture log;
    World world;
    AnimationSystem animation{world, dataDir()};
};

}  // namespace stripes::test

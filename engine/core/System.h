#pragma once
// An engine module that takes part in the frame (physics, navigation, animation, render...).
namespace stripes {

class World;

class System {
  public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}               // 1. platform events, input
    virtual void fixedStep(World&, float /*dt*/) {}  // 2. after behaviours' physics steps
    virtual void lateFrame(World&) {}                // 5. camera, tweens, animation
    virtual void render(World&) {}                   // 6.
    virtual void endOfFrame(World&) {}               // 7. after deferred destruction
};

}  // namespace stripes

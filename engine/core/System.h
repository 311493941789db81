#pragma once
// An engine module that takes part in the frame (physics, navigation, animation, render...).
//
// Every module takes a named place in one order, and the world runs each step of the frame
// through the modules in that order, whatever order they were made in (World.h lists the
// steps). A module uses only some of the steps; the order within each step is what matters:
//  beginFrame: input, then the UI's events (a press is seen in the frame it happens), the
//              mixer, the ad networks
//  fixedStep:  the physics world
//  lateFrame:  agents move along their paths, then poses are sampled where they now stand,
//              then the camera and the minimap follow what moved, then UI tweens, then the ad
//              screen over the UI
//  render:     the renderer
//  endOfFrame: the mixer, then the scene manager last, so a requested load comes after every
//              module is done with the old scene
namespace stripes {

class World;

enum class SystemOrder {
    Input,
    UiEvents,
    Audio,
    AdNetwork,
    NativeAds,
    Physics,
    Agents,
    Animation,
    Camera,
    Tweens,
    AdScreen,
    Render,
    Scenes,
};

class System {
  public:
    virtual ~System() = default;
    virtual void beginFrame(World&) {}               // 1. platform events, input
    virtual void fixedStep(World&, float /*dt*/) {}  // 2. after behaviours' physics steps
    virtual void lateFrame(World&) {}                // 5. agents, animation, camera, tweens
    virtual void render(World&) {}                   // 6.
    virtual void endOfFrame(World&) {}               // 7. after deferred destruction
};

}  // namespace stripes

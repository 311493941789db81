#pragma once
// Something the animation system moves on every frame by the frame's game time.
namespace stripes {

class Animated {
  public:
    virtual void animate(double dt) = 0;

  protected:
    ~Animated() = default;
};

}  // namespace stripes

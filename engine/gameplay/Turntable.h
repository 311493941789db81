#pragma once
// Turns its object slowly about the world's up axis, as a model on show in a shop turns; it
// follows game time, so a paused clock holds it.
#include "engine/core/Behaviour.h"

namespace stripes {

class Turntable : public Behaviour {
  public:
    static void describe(TypeBuilder<Turntable>& type);

    float degreesPerSecond = 20.f;

  protected:
    void onFrame() override;
};

}  // namespace stripes

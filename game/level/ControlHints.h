#pragma once
// The line of control hints under the HUD: keys where there is a keyboard (the desktop), and
// on a phone the touch controls, for the first level only, when they are new to the player.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace stripes {

class ControlHints : public Behaviour {
  public:
    static void describe(TypeBuilder<ControlHints>& type);

    Ref<Object> keysHint;
    Ref<Object> touchHint;

  protected:
    void onStart() override;
};

}  // namespace stripes

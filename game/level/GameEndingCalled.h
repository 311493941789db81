#pragma once
// A relay that scene data binds (an animation event, a signal or a button) to complete the
// level.
#include "engine/core/Behaviour.h"

namespace stripes {

class GameEndingCalled : public Behaviour {
  public:
    static void describe(TypeBuilder<GameEndingCalled>& type);

    void GameEndCalled();
};

}  // namespace stripes

#pragma once
// Holder of the kill counter: the number of animals and humans killed in the current level.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"

namespace stripes {

class GameConstant : public Behaviour {
  public:
    static ClassWide<int> animaldeadcounter;

  protected:
    void onStart() override;
};

}  // namespace stripes

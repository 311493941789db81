#pragma once
// The tiger selection screen and shop.
#include "engine/core/Behaviour.h"

namespace stripes {

class BusSelectionScriptNew : public Behaviour {
  public:
    // Pays the rewarded video's cash and refreshes the cash text.
    void RewardGive();
};

}  // namespace stripes

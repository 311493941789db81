#pragma once
// Writes the current level's objective line into the UI text on its own object.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace stripes {

class ObjectiveText : public Behaviour {
  public:
    static void describe(TypeBuilder<ObjectiveText>& type);

    std::vector<std::string> objectiveText;  // element N - 1 for level N

  protected:
    void onStart() override;
};

}  // namespace stripes

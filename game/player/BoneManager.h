#pragma once
// Places the bones of the bone hunt: of the bones under its object, 10 distinct ones chosen at
// random are shown at every load, the rest stay hidden.
#include <vector>

#include "engine/core/Behaviour.h"

namespace stripes {

class BoneManager : public Behaviour {
  public:
    static void describe(TypeBuilder<BoneManager>& type);

    // Every direct child, filled in the start step (a scene value is replaced).
    std::vector<Ref<Object>> bonechilds;

  private:
    int bonesOpening = 0;

  protected:
    void onStart() override;

  private:
    void show(Object& bone);
};

}  // namespace stripes

#pragma once
// The jump attack's hit box: a trigger volume on the tiger that catches wild animals while an
// attack is under way, then ignores new ones for 1 s.
#include "engine/core/Behaviour.h"

namespace stripes {

class AttackingHandler : public Behaviour {
  public:
    static void describe(TypeBuilder<AttackingHandler>& type);

  private:
    bool attackControlMyself = false;

  protected:
    void onTriggerEnter(Object& other) override;

  private:
    friend struct AttackingHandlerProbe;  // tests read the cooldown

    void AttackeActiveAgain();
};

}  // namespace stripes

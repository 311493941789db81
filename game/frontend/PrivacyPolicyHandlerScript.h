#pragma once
// The privacy notice, shown once in the game's life, a second after the main menu opens. The
// notice panel is child 0 of this behaviour's object.
#include "engine/core/Behaviour.h"

namespace stripes {

class PrivacyPolicyHandlerScript : public Behaviour {
  public:
    static void describe(TypeBuilder<PrivacyPolicyHandlerScript>& type);

    void AcceptButtonClick();
    void PrivacyButtonClick();

  protected:
    void onStart() override;

  private:
    void ActiveDialogMain();
    Object* notice() const;
};

}  // namespace stripes

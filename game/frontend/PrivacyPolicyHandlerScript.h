#pragma once
// The privacy notice, shown once in the game's life, a second after the main menu opens. The
// notice panel is child 0 of this behaviour's object.
#include "engine/core/Behaviour.h"

namespace stripes {

class PrivacyPolicyHandlerScript : public Behaviour {
  public:
    void AcceptButtonClick();
    void PrivacyButtonClick();

  protected:
    void onStart() override;

  private:
    friend void registerFrontendTypes();

    void ActiveDialogMain();
    Object* notice() const;
};

}  // namespace stripes

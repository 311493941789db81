#pragma once
// The fill of a loading screen's progress bar: from empty to full over `seconds` of game time
// while the screen is shown, empty again when it goes. The screen is the nearest image above
// whose children follow it (Image::childrenFollow), switched on by its enabled flag. The fill
// is its own rectangle's right anchor, so it stretches across its parent, the bar's track.
#include "engine/core/Behaviour.h"

namespace stripes {

class LoadingBar : public Behaviour {
  public:
    static void describe(TypeBuilder<LoadingBar>& type);

    float seconds = 4.f;

    float fraction() const { return fraction_; }

  protected:
    void onFrame() override;

  private:
    bool screenShown() const;

    double shownFor_ = 0.0;
    float fraction_ = 0.f;
};

}  // namespace stripes

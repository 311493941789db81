#pragma once
// Menu panels and buttons that slide into place each time they appear: displaced along their
// own axes, then eased back over one second; put back where the scene had them when hidden.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace stripes {

enum class Tweenbuttons : std::int32_t {
    inGameEndScroller = 0,  // scrolls from where it is to the local origin
    slideToLeftSide = 1,    // comes in from x -1000
    slideToRightSide = 2,   // comes in from x +100
    bringToTop = 3,         // comes down from y +1000
    bringToDown = 4,        // comes up from y -1000
};

class tweens : public Behaviour {
  public:
    static void describe(TypeBuilder<tweens>& type);

    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;

  private:
    Vec3 startPos{0.f};

  public:
    bool canDisableOnComplete = false;

    void tweenComplete();

    void sentNames(std::vector<SentName>& out) const override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void lateDisable();
};

}  // namespace stripes

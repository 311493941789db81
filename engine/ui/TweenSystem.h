#pragma once
// Moves objects' local positions over game time along an easing curve, then calls an
// operation of the object by name. Tweens advance in lateFrame (step 5), from the frame after
// the one that started them; a paused clock holds them.
//
// A new tween on an object replaces its running one (whose completion is then never called).
// A tween ends silently when its object is destroyed or made inactive.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/Ease.h"

namespace stripes {

class Object;
class World;

class TweenSystem : public System {
  public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Moves `object`'s local position from where it is now to `target` over `seconds`, then
    // sends `completionOperation` (empty: none) to the object (engine/core/Send.h). A behaviour
    // that starts tweens declares its completions as names it sends, so its scene is checked
    // for them when it loads; one that reaches nothing logs a warning when the tween ends.
    void moveLocal(Object& object, Vec3 target, float seconds, Ease curve,
                   std::string completionOperation = {});
    void cancel(Object& object);
    bool isTweening(const Object& object) const;
    size_t running() const { return tweens_.size(); }

    void lateFrame(World& world) override;

  private:
    struct Running {
        Ref<Object> object;
        Vec3 from{0.f};
        Vec3 to{0.f};
        double seconds = 0;
        double elapsed = 0;
        Ease curve = Ease::Linear;
        std::string completion;
        long startFrame = 0;
    };

    World& world_;
    std::vector<Running> tweens_;
};

}  // namespace stripes

#pragma once
// Chooses and plays clips from an animator controller (see AnimatorController.h): named
// triggers, and the locomotion parameters that the character motor sets every step
// ("Forward", "Turn", "Crouch", "OnGround"). Its clips' events reach the behaviours of its
// object as an AnimationPlayer's do. Scene field: "controller" (a controller name).
//
// The choice is made when the animation system moves the animator on (the late part of the
// frame), so a trigger set during the frame takes effect in that frame. A trigger the
// controller does not know logs one warning per name and is ignored.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/Animated.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/core/Component.h"

namespace stripes {

class Animator : public Component, public Animated {
  public:
    static void describe(TypeBuilder<Animator>& type);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;  // 0 when never set
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // "OnGround" is true until set

    // For the renderer: the clip shown and how far into its pass, 0 to 1.
    const std::string& currentClip() const { return playback_.current(); }
    float normalizedTime() const { return playback_.normalizedTime(); }
    double time() const { return playback_.time(); }
    // The one-shot trigger whose clip is playing, or empty.
    const std::string& playingOneShot() const { return oneShot_; }

    const AnimatorControllerRef& controller() const { return controller_; }
    void setController(AnimatorControllerRef controller);

    void animate(double dt) override;
    void sentNames(std::vector<SentName>& out) const override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool knowsTrigger(std::string_view name);
    void choose();
    const std::string& locomotionClip() const;
    void show(const std::string& clip);

    AnimatorControllerRef controller_;
    ClipPlayback playback_;
    std::set<std::string, std::less<>> triggers_;  // set and not yet consumed or reset
    std::string oneShot_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::set<std::string, std::less<>> warnedTriggers_, warnedEvents_;
};

}  // namespace stripes

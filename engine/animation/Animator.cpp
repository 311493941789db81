/*
 * Keeps triggers and parameters that other code sets, and picks a clip from them once the
 * animation system calls animate. The choice goes by rank: a one-shot still playing, then a newly
 * set one-shot, then a held trigger, then locomotion. The playback then advances and its events
 * are sent to the object. Setters only record values, so several calls within a frame are judged
 * together.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationCodecs.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Send.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace stripes {

void Animator::setTrigger(std::string_view name) {
    if (knowsTrigger(name))
        triggers_.insert(std::string(name));
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end())
        triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const {
    return triggers_.contains(name);
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto it = floats_.find(name); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(name), value);
    }
}

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto it = bools_.find(name); it != bools_.end()) {
        it->second = value;
    } else {
        bools_.emplace(std::string(name), value);
    }
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    if (it != bools_.end())
        return it->second;
    // Without this default, an object whose motor has not reported yet would show the jump clip.
    return name == "OnGround";
}

void Animator::setController(AnimatorControllerRef controller) {
    controller_ = std::move(controller);
    playback_.stop();
    // choose looks oneShot_ up in the controller without a null check, so a name from the old
    // controller must not remain. Parameters are kept, as they don't depend on the controller.
    oneShot_.clear();
    triggers_.clear();
}

bool Animator::knowsTrigger(std::string_view name) {
    // Without a controller (a test world) every name is kept.
    if (!controller_ || controller_->trigger(name))
        return true;
    if (warnedTriggers_.insert(std::string(name)).second) {
        Log::warn("animator on \"" + object().path() + "\": no trigger \"" + std::string(name) +
                  "\" in controller \"" + controller_->name() + "\"");
    }
    return false;
}

void Animator::animate(double dt) {
    if (!controller_)
        return;
    choose();
    // A handler may set triggers or change the controller. The latter clears oneShot_, so the
    // second choose below is not reached without a controller.
    playback_.advance(dt, [this](const ClipEvent& e) {
        if (send(object(), e.call) == 0 && warnedEvents_.insert(e.call).second) {
            Log::warn("animator on \"" + object().path() + "\": event \"" + e.call +
                      "\" reaches no operation");
        }
    });
    // A finished one-shot hands back at once, so the pose after this frame is the next one's.
    if (!oneShot_.empty() && !playback_.isPlaying())
        choose();
}

// Runs every frame and may ask for the same clip again; play leaves a clip that is already playing
// where it is, so a walk does not restart.
void Animator::choose() {
    if (!oneShot_.empty()) {
        // A running one-shot is not interrupted. Another one set meanwhile stays in triggers_ and
        // starts when this one ends.
        if (playback_.isPlaying(controller_->trigger(oneShot_)->clip))
            return;
        oneShot_.clear();
    }
    for (auto& [name, trigger] : controller_->triggers()) {
        if (trigger.hold || !triggers_.contains(name))
            continue;
        // A one-shot is used up when it starts. Held triggers are not erased, and their clip stays
        // chosen until resetTrigger.
        triggers_.erase(triggers_.find(name));
        oneShot_ = name;
        // A one-shot always starts from its beginning, even over the same clip.
        playback_.stop();
        show(trigger.clip);
        return;
    }
    for (auto& [name, trigger] : controller_->triggers()) {
        if (trigger.hold && triggers_.contains(name)) {
            show(trigger.clip);
            return;
        }
    }
    show(locomotionClip());
}

// Jump outranks crouch, and either is skipped when the controller has no clip for it. The returned
// reference points into the controller.
const std::string& Animator::locomotionClip() const {
    const Locomotion& l = controller_->locomotion();
    if (!l.jump.empty() && !getBool("OnGround"))
        return l.jump;
    if (!l.crouch.empty() && getBool("Crouch"))
        return l.crouch;
    // Moving backward counts like moving forward. With walkAbove 0.2 and runAbove 0.6, a Forward
    // of -0.7 runs, 0.2 walks and 0.1 idles.
    const float forward = std::fabs(getFloat("Forward"));
    if (forward >= l.runAbove)
        return l.run;
    if (forward >= l.walkAbove)
        return l.walk;
    return l.idle;
}

void Animator::show(const std::string& clip) {
    // The controller was checked against its table when it loaded.
    playback_.play(*controller_->table()->find(clip));
}

void Animator::onEnable() {
    if (auto* system = world().service<AnimationSystem>())
        system->add(*this);
}

void Animator::onDisable() {
    // Set triggers survive being disabled and are considered at the next animate after enabling.
    if (auto* system = world().service<AnimationSystem>())
        system->remove(*this);
}

void Animator::describe(TypeBuilder<Animator>& type) {
    type.field("controller", &Animator::controller_);
}

void Animator::sentNames(std::vector<SentName>& out) const {
    if (controller_)
        addClipEvents(object(), *controller_->table(), "Animator.controller", out);
}

}  // namespace stripes

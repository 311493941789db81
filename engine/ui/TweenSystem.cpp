/*
 * Keeps a list of running moves with at most one per object, advances them in lateFrame and sends
 * their completions afterwards. The constructor registers the system with the world and offers it
 * as a service, and the destructor undoes both, so the world must outlive it.
 */
#include "engine/ui/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Send.h"
#include "engine/core/World.h"

namespace stripes {

TweenSystem::TweenSystem(World& world) : world_(world) {
    world_.addSystem(*this, SystemOrder::Tweens);
    world_.provide<TweenSystem>(*this);
}

TweenSystem::~TweenSystem() {
    world_.removeSystem(*this);
    world_.withdraw<TweenSystem>(*this);
}

void TweenSystem::moveLocal(Object& object, Vec3 target, float seconds, Ease curve,
                            std::string completionOperation) {
    // Removing the old tween first keeps one per object; the new one starts from wherever the old
    // one had brought it.
    cancel(object);
    tweens_.push_back({object.ref(), object.transform().localPosition(), target,
                       std::max(0.0, double(seconds)), 0.0, curve, std::move(completionOperation),
                       world_.clock().frameCount()});
}

void TweenSystem::cancel(Object& object) {
    std::erase_if(tweens_, [&](const Running& t) { return t.object.get() == &object; });
}

bool TweenSystem::isTweening(const Object& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Running& t) { return t.object.get() == &object; });
}

void TweenSystem::lateFrame(World& world) {
    const double dt = world.clock().deltaTime();
    const long frame = world.clock().frameCount();
    std::vector<std::pair<Ref<Object>, std::string>> finished;
    for (Running& t : tweens_) {
        Object* o = t.object.get();
        // Activity is checked only here, so an object switched off and on again between two passes
        // keeps its tween.
        if (!o || !o->activeInHierarchy()) {
            t.object.reset();  // ends silently
            continue;
        }
        // The starting frame's time passed before the tween began. With steps of 0.25, a
        // one-second tween started in frame 10 first moves in frame 11 and ends in frame 14.
        if (t.startFrame == frame)
            continue;
        t.elapsed += dt;
        // A duration of 0 always ends here, so the division below never sees it.
        if (t.elapsed >= t.seconds) {
            o->transform().setLocalPosition(t.to);  // lands exactly, whatever the curve
            // The reference is copied into the list before the reset below marks the tween for
            // removal.
            finished.emplace_back(t.object, std::move(t.completion));
            t.object.reset();
            continue;
        }
        const float eased = ease(t.curve, float(t.elapsed / t.seconds));
        // The eased value may leave 0..1: from 0 to 10, an eased 1.1 gives 11.
        o->transform().setLocalPosition(t.from + (t.to - t.from) * eased);
    }
    // Finished tweens go before completions are sent, so a completion sees its object as no longer
    // tweening and a tween it starts is kept.
    std::erase_if(tweens_, [](const Running& t) { return !t.object; });

    // Completions run last: they may start new tweens or destroy objects.
    for (auto& [object, operation] : finished) {
        // An earlier completion in this list may have destroyed the object.
        if (operation.empty() || !object)
            continue;
        if (send(*object, operation) == 0) {
            Log::warn("tween on \"" + object->path() + "\": completion \"" + operation +
                      "\" reaches no operation");
        }
    }
}

}  // namespace stripes

#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace stripes {

void AnimationPlayer::play(std::string_view name) {
    if (!table_) {
        playback_.playUnlisted(std::string(name));
        return;
    }
    if (const Clip* clip = table_->find(name)) {
        playback_.play(*clip);
        return;
    }
    if (warnedClips_.insert(std::string(name)).second) {
        Log::warn("animation on \"" + object().path() + "\": no clip \"" + std::string(name) +
                  "\" in table \"" + table_->name() + "\"");
    }
}

void AnimationPlayer::stop() {
    playback_.stop();
}

bool AnimationPlayer::hasClip(std::string_view name) const {
    return table_ && table_->find(name);
}

void AnimationPlayer::setTable(ClipTableRef table) {
    playback_.stop();
    table_ = std::move(table);
}

void AnimationPlayer::animate(double dt) {
    playback_.advance(dt, [this](const ClipEvent& e) {
        if (sendAnimationEvent(object(), e.call) == 0 && warnedEvents_.insert(e.call).second) {
            Log::warn("animation on \"" + object().path() + "\": event \"" + e.call +
                      "\" reaches no operation");
        }
    });
}

void AnimationPlayer::onEnable() {
    if (auto* system = world().service<AnimationSystem>())
        system->add(*this);
    if (playAutomatically && !defaultClip.empty())
        play(defaultClip);
}

void AnimationPlayer::onDisable() {
    if (auto* system = world().service<AnimationSystem>())
        system->remove(*this);
}

}  // namespace stripes

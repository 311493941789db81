/*
 * Turns a clip name into movement on the player's object. play looks the name up in the table and
 * hands the clip to the playback, which keeps the time. The animation system then calls animate on
 * each frame while the player is enabled: it advances the time, sends the events passed and writes
 * the sampled tracks to the object's components.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/AnimationCodecs.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Send.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace stripes {
namespace {

// An object may carry more than one of these components; each one present gets the alpha and keeps
// its red, green and blue.
void setAlpha(Object& o, float alpha) {
    if (Image* image = o.get<Image>())
        image->color.a = alpha;
    if (RawImage* raw = o.get<RawImage>())
        raw->color.a = alpha;
    if (Text* text = o.get<Text>())
        text->color.a = alpha;
}

}  // namespace

void AnimationPlayer::play(std::string_view name) {
    if (!table_) {
        // With no table there is no clip to find, so the playback gets only the name.
        playback_.playUnlisted(std::string(name));
        return;
    }
    if (const Clip* clip = table_->find(name)) {
        playback_.play(*clip);
        return;
    }
    // insert reports true only for a new name, which limits the warning to one per name.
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
    // The current clip lives inside the old table, so playback must let go of it before the
    // reference that may keep that table alive is replaced.
    playback_.stop();
    table_ = std::move(table);
}

void AnimationPlayer::animate(double dt) {
    playback_.advance(dt, [this](const ClipEvent& e) {
        if (send(object(), e.call) == 0 && warnedEvents_.insert(e.call).second) {
            Log::warn("animation on \"" + object().path() + "\": event \"" + e.call +
                      "\" reaches no operation");
        }
    });
    // Applied after the events, so if one of them started another clip, the pose written is that
    // clip's.
    applyTracks();
}

void AnimationPlayer::applyTracks() {
    const Clip* clip = playback_.clip();
    if (!clip)
        return;
    for (const ClipTrack& track : clip->tracks) {
        // A sample is a Vec3 whatever the property; alpha uses just its x.
        const Vec3 v = track.sample(playback_.time());
        switch (track.property) {
            case TrackProperty::AnchoredPosition:
                if (UiRect* rect = object().get<UiRect>())
                    rect->setAnchoredPosition(Vec2(v));
                break;
            case TrackProperty::Scale:
                transform().setLocalScale(v);
                break;
            case TrackProperty::Alpha:
                setAlpha(object(), v.x);
                break;
        }
    }
}

void AnimationPlayer::onEnable() {
    if (auto* system = world().service<AnimationSystem>())
        system->add(*this);
    if (playAutomatically && !defaultClip.empty())
        play(defaultClip);
}

void AnimationPlayer::onDisable() {
    // Playback is not stopped here: the clip and its time stay, but nothing moves them on.
    if (auto* system = world().service<AnimationSystem>())
        system->remove(*this);
}

void AnimationPlayer::describe(TypeBuilder<AnimationPlayer>& type) {
    type.field("table", &AnimationPlayer::table_)
        .field("playAutomatically", &AnimationPlayer::playAutomatically)
        .field("defaultClip", &AnimationPlayer::defaultClip);
}

void AnimationPlayer::sentNames(std::vector<SentName>& out) const {
    if (table_)
        addClipEvents(object(), *table_, "AnimationPlayer.table", out);
}

}  // namespace stripes

/*
 * Plays a source's own clip and its one-shots as voices of the world's mixer. The own clip has a
 * single voice id, which later changes of loop and volume act on; one-shot ids are kept only so
 * that disabling can stop them. The mixer is looked up at each use, and without one only flags and
 * counters change.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioCodecs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace stripes {

Mixer* AudioSource::mixer() const {
    auto* audio = world().service<AudioSystem>();
    return audio ? &audio->mixer() : nullptr;
}

void AudioSource::play() {
    // Otherwise the id of the earlier voice would be overwritten and nothing could stop it.
    stop();
    if (!clip_)
        return;
    if (Mixer* m = mixer()) {
        voice_ = m->start(clip_, volume_, loop_, VoiceKind::Source, group());
    } else {
        playingUnmixed_ = true;
    }
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip)
        return;
    // Counted before the mixer is looked up, so the count also grows without an AudioSystem.
    ++oneShotCount_;
    Mixer* m = mixer();
    if (!m)
        return;
    // Only the voices still sounding are worth remembering for a later disable.
    std::erase_if(oneShots_, [m](VoiceId id) { return !m->isPlaying(id); });
    // The volume is fixed here: 0.5 with a scale of 0.5 starts at 0.25, and setVolume does not
    // reach it later. An id of 0 is not kept.
    if (VoiceId id = m->start(clip, volume_ * volumeScale, false, VoiceKind::OneShot, group())) {
        oneShots_.push_back(id);
    }
}

void AudioSource::stop() {
    // Cleared ahead of the return below, because without a mixer voice_ stays 0.
    playingUnmixed_ = false;
    if (voice_ == 0)
        return;
    if (Mixer* m = mixer())
        m->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (playingUnmixed_)
        return true;
    Mixer* m = mixer();
    // A voice that ran out leaves its id in voice_, so the mixer has to be asked.
    return m && m->isPlaying(voice_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (Mixer* m = mixer())
        m->setLoop(voice_, loop);
}

void AudioSource::setClip(AudioClipRef clip) {
    // Setting the same clip again lets it play on.
    if (clip == clip_)
        return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (Mixer* m = mixer())
        m->setVolume(voice_, volume_);
}

void AudioSource::onEnable() {
    if (playOnAwake_)
        play();
}

void AudioSource::onDisable() {
    stop();
    if (Mixer* m = mixer()) {
        for (VoiceId id : oneShots_)
            m->stop(id);
    }
    oneShots_.clear();
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("volume", &AudioSource::volume_)
        .field("music", &AudioSource::music_);
}

}  // namespace stripes

/*
 * Keeps the list of sounding voices and settles when each one begins, changes and ends. start()
 * appends to the list, while stop(), stopAll(), update() and the stealing in makeRoom() all take
 * voices out through remove(), so the back end hears of every ending. Start times come from the
 * time the last update() stored, not from a clock read here.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace stripes {

Mixer::Mixer(int maxVoices) : maxVoices_(std::max(maxVoices, 1)) {
    voices_.reserve(maxVoices_);
}

VoiceId Mixer::start(AudioClipRef clip, float volume, bool loop, VoiceKind kind, VoiceGroup group) {
    if (!clip)
        return 0;
    if (int(voices_.size()) >= maxVoices_ && !makeRoom()) {
        // Warned once per mixer, since a full set of loops can refuse one start after another.
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::warn("sound: every voice is a loop; \"" + clip->name + "\" is not played");
        }
        return 0;
    }
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.volume = std::clamp(volume, 0.f, 1.f);
    v.loop = loop;
    v.kind = kind;
    v.group = group;
    v.start = now_;
    // A looping voice keeps its default infinite end, so update() does not end it.
    if (!loop)
        v.end = now_ + v.clip->length;
    voices_.push_back(std::move(v));
    voiceStarted(voices_.back());
    return voices_.back().id;
}

bool Mixer::makeRoom() {
    // Oldest first: a sound started every frame then replaces its own earliest copies.
    auto oldest = [this](auto&& pick) {
        for (size_t i = 0; i < voices_.size(); ++i) {
            if (pick(voices_[i])) {
                remove(i);
                ++stolen_;
                return true;
            }
        }
        return false;
    };
    return oldest([](const Voice& v) { return v.kind == VoiceKind::OneShot; }) ||
           oldest([](const Voice& v) { return !v.loop; });
}

void Mixer::remove(size_t index) {
    voiceEnded(voices_[index]);
    // The erase moves later voices down and so keeps start order, which makeRoom() relies on to
    // find the oldest.
    voices_.erase(voices_.begin() + long(index));
}

void Mixer::stop(VoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == id) {
            remove(i);
            return;
        }
    }
}

void Mixer::setGroupGain(VoiceGroup group, float gain) {
    gains_[size_t(group)] = std::clamp(gain, 0.f, 1.f);
    for (const Voice& v : voices_) {
        if (v.group == group)
            voiceChanged(v);
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    return id != 0 && find(id);
}

void Mixer::setLoop(VoiceId id, bool loop) {
    Voice* v = find(id);
    if (!v || v->loop == loop)
        return;
    v->loop = loop;
    if (loop) {
        v->end = std::numeric_limits<double>::infinity();
    } else {
        // Ends the voice where its current pass ends: a 2 s clip started at 10 and unlooped at 15
        // is in pass ceil(2.5) = 3, so it ends at 16. Unlooped at the instant it started, the
        // ceiling is 0, and the minimum of 1 still gives it a full pass.
        const double passes = std::ceil((now_ - v->start) / v->clip->length);
        v->end = v->start + std::max(passes, 1.0) * v->clip->length;
    }
    voiceChanged(*v);
}

void Mixer::setVolume(VoiceId id, float volume) {
    Voice* v = find(id);
    if (!v)
        return;
    v->volume = std::clamp(volume, 0.f, 1.f);
    voiceChanged(*v);
}

void Mixer::stopAll() {
    while (!voices_.empty())
        remove(voices_.size() - 1);
}

void Mixer::update(double now) {
    now_ = now;
    // Float frame times: a 0.1 s clip started on a frame ends on the fifth 0.02 s frame after.
    constexpr double kSlack = 1e-6;
    // Runs backwards, so removing a voice only shifts those already looked at.
    for (size_t i = voices_.size(); i-- > 0;) {
        if (voices_[i].end <= now + kSlack)
            remove(i);
    }
}

Voice* Mixer::find(VoiceId id) {
    for (Voice& v : voices_) {
        if (v.id == id)
            return &v;
    }
    return nullptr;
}

const Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

}  // namespace stripes

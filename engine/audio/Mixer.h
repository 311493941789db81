#pragma once
// The voices that are sounding, with one set of rules for every back end: a voice sounds for
// its clip's length from when it started (or for ever while it loops), and there are at most
// maxVoices() of them. Starting one more steals the oldest one-shot, or failing that the
// oldest non-looping source voice; looping voices (music) are never stolen.
//
// Time is the clock's unscaled time, as a sound card keeps playing through a pause: sounds
// end on wall time, not game time.
//
// The back ends (SilentMixer, SdlMixer) only follow along through the protected hooks.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/AudioClipRef.h"

namespace stripes {

using VoiceId = std::uint64_t;  // 0 is no voice
enum class VoiceKind { Source, OneShot };
// Each group has a gain of its own, so the player's settings can silence the effects or the
// music alone.
enum class VoiceGroup { Effects, Music };

struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    float volume = 1.f;
    bool loop = false;
    VoiceKind kind = VoiceKind::Source;
    VoiceGroup group = VoiceGroup::Effects;
    double start = 0.0;  // unscaled seconds
    double end = std::numeric_limits<double>::infinity();
};

class Mixer {
  public:
    static constexpr int kDefaultVoices = 32;

    explicit Mixer(int maxVoices = kDefaultVoices);
    virtual ~Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts a voice now; 0 when every voice is a loop that may not be stolen.
    VoiceId start(AudioClipRef clip, float volume, bool loop, VoiceKind kind,
                  VoiceGroup group = VoiceGroup::Effects);
    void stop(VoiceId id);
    bool isPlaying(VoiceId id) const;
    // Turning looping off lets the voice finish the pass it is in.
    void setLoop(VoiceId id, bool loop);
    void setVolume(VoiceId id, float volume);
    void stopAll();
    // 0 silences the group's voices, those sounding and those to come; 1 is full volume.
    void setGroupGain(VoiceGroup group, float gain);
    float groupGain(VoiceGroup group) const { return gains_[size_t(group)]; }
    // What is heard of a voice: its own volume times its group's gain.
    float heardVolume(const Voice& voice) const { return voice.volume * groupGain(voice.group); }

    // A new frame at `now` (unscaled seconds): voices whose clip has ended stop.
    void update(double now);
    // Hands the frame's starts and changes to the back end.
    void flush() { backendFlush(); }

    double now() const { return now_; }
    const std::vector<Voice>& voices() const { return voices_; }
    int maxVoices() const { return maxVoices_; }
    long stolen() const { return stolen_; }

  protected:
    virtual void voiceStarted(const Voice&) {}
    // Stopped, stolen or run out; the voice is still in voices() during the call.
    virtual void voiceEnded(const Voice&) {}
    virtual void voiceChanged(const Voice&) {}
    virtual void backendFlush() {}

  private:
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    bool makeRoom();
    void remove(size_t index);

    int maxVoices_;
    std::vector<Voice> voices_;  // in start order, oldest first
    VoiceId nextId_ = 1;
    double now_ = 0.0;
    float gains_[2] = {1.f, 1.f};
    long stolen_ = 0;
    bool warnedFull_ = false;
};

}  // namespace stripes

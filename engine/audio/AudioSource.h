#pragma once
// A place that plays sounds: its own clip (play, stop, isPlaying, loop) and any number of
// overlapping one-shots. Scene fields: "clip" (a clip name), "loop" (false), "playOnAwake"
// (true: the own clip starts each time the source is enabled), "volume" (1) and "music"
// (false: its sounds are effects; true: music, under the music gain of the mixer).
//
// Disabling the source (or its object) silences it, one-shots included. Without an
// AudioSystem (a test world) it keeps its state only: isPlaying() is true from play() until
// stop(), and one-shots are counted.
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace stripes {

class AudioSource : public Component {
  public:
    static void describe(TypeBuilder<AudioSource>& type);

    // The own clip from its beginning; a clip that is playing starts again.
    void play();
    // Overlaps whatever sounds; leaves play() and isPlaying() alone. A null clip is ignored.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.f);
    // Stops the own clip; one-shots run out by themselves.
    void stop();
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    const AudioClipRef& clip() const { return clip_; }
    // A new clip stops the old one.
    void setClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool music() const { return music_; }
    VoiceGroup group() const { return music_ ? VoiceGroup::Music : VoiceGroup::Effects; }

    // One-shots asked of this source since it was made.
    int oneShotCount() const { return oneShotCount_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Mixer* mixer() const;

    AudioClipRef clip_;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1.f;
    bool music_ = false;

    VoiceId voice_ = 0;
    bool playingUnmixed_ = false;  // play() state without an AudioSystem
    std::vector<VoiceId> oneShots_;
    int oneShotCount_ = 0;
};

}  // namespace stripes

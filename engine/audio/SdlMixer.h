#pragma once
// The real mixer on SDL2_mixer: one channel per voice, a chunk per clip made from its samples
// (a clip without samples is silent; its voice keeps the same timing). Starts are handed to
// SDL at the frame's flush, so a source set to loop right after play() loops from its first
// sample.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

struct Mix_Chunk;

namespace stripes {

class SdlMixer : public Mixer {
  public:
    // Opens the audio device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlMixer> open(std::string& error, int maxVoices = kDefaultVoices);
    ~SdlMixer() override;

  protected:
    void voiceStarted(const Voice& voice) override;
    void voiceEnded(const Voice& voice) override;
    void voiceChanged(const Voice& voice) override;
    void backendFlush() override;

  private:
    struct Chunk;
    explicit SdlMixer(int maxVoices);
    Mix_Chunk* chunkFor(const AudioClipRef& clip);
    void startOnChannel(VoiceId id);

    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::map<VoiceId, int> channels_;  // voices handed to SDL
    std::vector<VoiceId> pending_;     // started this frame, not yet handed over
    std::vector<int> freeChannels_;
    bool warned_ = false;
};

}  // namespace stripes

#pragma once
// The audio module: the game's clips and the mixer. At the start of every frame it lets the
// mixer end the voices whose time is up; at the end it hands the frame's sounds to the back end.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Mixer.h"
#include "engine/core/System.h"

namespace stripes {

class SilentMixer;
class World;

class AudioSystem : public System {
  public:
    AudioSystem(World& world, AudioClips clips, std::unique_ptr<Mixer> mixer);
    // Headless: the silent mixer. Otherwise SDL2_mixer, or the silent mixer with a warning
    // when no audio device opens (the game plays on without sound).
    AudioSystem(World& world, AudioClips clips, bool headless);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return *mixer_; }
    // The silent mixer with its counts, or null for the real one.
    SilentMixer* silentMixer();
    AudioClips& clips() { return clips_; }
    AudioClipRef clip(std::string_view name) const { return clips_.find(name); }

    void beginFrame(World& world) override;
    void endOfFrame(World& world) override;

  private:
    World& world_;
    AudioClips clips_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace stripes

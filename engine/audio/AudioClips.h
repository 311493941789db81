#pragma once
// The game's sounds by name, from one file:
//
//   assets/audio/clips.json
//   { "clips": { "buttonclick": { "length": 0.15, "synth": { ... } }, ... } }
//
// "length" (seconds, above 0) is required; "synth" is kept as it is for the synthesiser.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace stripes {

class AudioClips {
  public:
    // Unknown keys and bad lengths are a SceneError naming `file`.
    static AudioClips parse(const Json& data, const std::string& file);
    static AudioClips load(const std::filesystem::path& file);

    // Adds (or replaces) a clip; for tests and generated sounds.
    std::shared_ptr<AudioClip> add(std::string name, double length);

    AudioClipRef find(std::string_view name) const;  // null when there is no such clip
    // For the synthesiser, which fills in the samples before play begins.
    std::shared_ptr<AudioClip> edit(std::string_view name);
    const std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& all() const {
        return clips_;
    }

  private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace stripes

#pragma once
// The headless mixer: no sound, the same voices and timing as the real one, and counts that
// game tests read (how often each clip was started).
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/Mixer.h"

namespace stripes {

class SilentMixer : public Mixer {
  public:
    using Mixer::Mixer;

    // Starts of a clip (plays and one-shots) since creation or the last clearCounts().
    int plays(std::string_view clip) const;
    int totalPlays() const { return total_; }
    // Voices of a clip sounding now.
    int sounding(std::string_view clip) const;
    void clearCounts();

  protected:
    void voiceStarted(const Voice& voice) override;

  private:
    std::map<std::string, int, std::less<>> plays_;
    int total_ = 0;
};

}  // namespace stripes

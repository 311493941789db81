/*
 * Counts the voices that start, per clip name and in total, and plays nothing.
 */
#include "engine/audio/SilentMixer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace stripes {

int SilentMixer::plays(std::string_view clip) const {
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

// Looks at the live voices, not the counters: clearCounts() leaves it alone, and two overlapping
// plays of a clip give 2.
int SilentMixer::sounding(std::string_view clip) const {
    return int(std::count_if(voices().begin(), voices().end(),
                             [&](const Voice& v) { return v.clip->name == clip; }));
}

void SilentMixer::clearCounts() {
    plays_.clear();
    total_ = 0;
}

void SilentMixer::voiceStarted(const Voice& voice) {
    ++plays_[voice.clip->name];
    ++total_;
}

}  // namespace stripes

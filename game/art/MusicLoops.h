#pragma once
// The two music tracks: eight bars that repeat to fill the clip, rendered so that notes
// ringing past the end of the bars carry over into their start, and the clip loops without
// a seam.
#include <vector>

namespace stripes::art {

// Calm: a soft pad, a bell melody over A minor, a gentle kick and shaker.
void menuMusic(std::vector<float>& out);
// Livelier: a driving bass in D minor, a square-wave lead, kick, snare and hats.
void gameplayMusic(std::vector<float>& out);

}  // namespace stripes::art

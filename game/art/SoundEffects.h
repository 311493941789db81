#pragma once
// The game's one-shot sounds. Each fills the whole of `out` (already sized to the clip's
// length) and is shaped to end by then.
#include <vector>

namespace stripes::art {

void buttonClick(std::vector<float>& out);
void clawSwipe(std::vector<float>& out);
void pickupBlip(std::vector<float>& out);
void completionJingle(std::vector<float>& out);
void failureJingle(std::vector<float>& out);
void tigerRoar(std::vector<float>& out);
void tigerGrowl(std::vector<float>& out);
void pawSteps(std::vector<float>& out);
void humanShout(std::vector<float>& out);
void humanHurt(std::vector<float>& out);
void humanGasp(std::vector<float>& out);
void bootSteps(std::vector<float>& out);
void deerCall(std::vector<float>& out);
void boarGrunt(std::vector<float>& out);
void buffaloBellow(std::vector<float>& out);
void snort(std::vector<float>& out);
void hoofBeats(std::vector<float>& out);
void animalHurt(std::vector<float>& out);
void softChime(std::vector<float>& out);

}  // namespace stripes::art

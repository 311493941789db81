#pragma once
// What each frame of a run cost the main thread in CPU time, and the process's peak memory,
// summed up at the end of the run (`--stats`).
#include <string>
#include <vector>

namespace stripes {

class RunStats {
  public:
    void beginFrame();
    void endFrame();

    // A frame's cost, as endFrame counts it.
    void record(double cpuMilliseconds) { cpuMs_.push_back(cpuMilliseconds); }

    size_t frames() const { return cpuMs_.size(); }
    // The frame at that fraction of the sorted costs (0.5 the median), in milliseconds.
    double percentile(double fraction) const;
    double longest() const;
    // The first frame carries the driver's start and ends with the first picture: nothing was
    // on screen to stall, so it is told apart from the frames of play after it.
    double first() const;
    double longestAfterFirst() const;
    // "frames N: cpu p50 X ms, p99 Y ms, max Z ms (first frame F ms, max after it A ms);
    // peak memory M MiB", every frame counted in the first three.
    std::string summary() const;

  private:
    std::vector<double> cpuMs_;
    double started_ = 0.0;
};

// The most memory the process has held resident so far, in MiB.
double peakResidentMiB();

}  // namespace stripes

/*
 * Collects the CPU time each frame took on the calling thread and condenses the list into one line
 * of text. beginFrame and endFrame must run in pairs on the same thread, since a cost is the
 * difference of two readings of that thread's clock.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/ThreadCpuTime.h"

namespace stripes {

void RunStats::beginFrame() {
    started_ = threadCpuMilliseconds();
}

void RunStats::endFrame() {
    record(threadCpuMilliseconds() - started_);
}

double RunStats::percentile(double fraction) const {
    if (cpuMs_.empty())
        return 0.0;
    // A copy is reordered because first and longestAfterFirst need the recorded order.
    std::vector<double> sorted = cpuMs_;
    // With 4 frames, 0.5 gives index 2, the third smallest; 1.0 would give 4 and is held to 3.
    const size_t at = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    std::nth_element(sorted.begin(), sorted.begin() + long(at), sorted.end());
    return sorted[at];
}

double RunStats::longest() const {
    return cpuMs_.empty() ? 0.0 : *std::max_element(cpuMs_.begin(), cpuMs_.end());
}

double RunStats::first() const {
    return cpuMs_.empty() ? 0.0 : cpuMs_.front();
}

double RunStats::longestAfterFirst() const {
    return cpuMs_.size() < 2 ? 0.0 : *std::max_element(cpuMs_.begin() + 1, cpuMs_.end());
}

std::string RunStats::summary() const {
    char line[220];
    std::snprintf(line, sizeof line,
                  "frames %zu: cpu p50 %.3f ms, p99 %.3f ms, max %.3f ms (first frame %.3f ms, max "
                  "after it %.3f ms); peak memory %.1f MiB",
                  frames(), percentile(0.5), percentile(0.99), longest(), first(),
                  longestAfterFirst(), peakResidentMiB());
    return line;
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
}

}  // namespace stripes

#include "engine/core/ThreadCpuTime.h"

#include <chrono>
#include <ctime>

namespace stripes {

double threadCpuMilliseconds() {
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    // Where threads keep no clock of their own (a browser), the wall clock stands in.
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace stripes

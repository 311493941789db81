/*
 * Runs queued jobs first in, first out and reads the clock only between them, so a long job is not
 * cut short and can carry a call past its budget.
 */
#include "engine/render/WarmUp.h"

#include "engine/core/ThreadCpuTime.h"

namespace stripes {

WarmUp::WarmUp(Clock clock) : clock_(clock ? std::move(clock) : Clock(threadCpuMilliseconds)) {
}

void WarmUp::add(std::function<void()> job) {
    jobs_.push_back(std::move(job));
}

int WarmUp::run(double budgetMilliseconds) {
    const double started = clock_();
    int ran = 0;
    while (!jobs_.empty() && (ran == 0 || clock_() - started < budgetMilliseconds)) {
        // Taken off first: a job may queue more.
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
        ++ran;
    }
    return ran;
}

}  // namespace stripes

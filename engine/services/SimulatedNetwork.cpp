/*
 * Keeps a queue of callbacks with due times on its own clock, which moves only in advance.
 */
#include "engine/services/SimulatedNetwork.h"

#include <algorithm>

namespace stripes {

SimulatedNetwork::SimulatedNetwork(NetworkConditions conditions)
    : conditions_(std::move(conditions)), random_(conditions_.seed) {
}

void SimulatedNetwork::request(std::function<void(bool filled)> answer) {
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    // The draw lies from 0 up to but not including 1, so a rate of 0 never fills and 1 always
    // does.
    const bool filled = draw < conditions_.fillRate;
    schedule(now_ + conditions_.latencySeconds,
             [answer = std::move(answer), filled] { answer(filled); });
}

void SimulatedNetwork::post(std::function<void()> callback) {
    schedule(now_, std::move(callback));
}

void SimulatedNetwork::schedule(double at, std::function<void()> run) {
    queue_.push_back(Due{at, nextSeq_++, std::move(run)});
}

void SimulatedNetwork::advance(double seconds) {
    now_ += seconds;
    std::vector<Due> due;
    // Due work leaves the queue before any of it runs, because a callback may schedule more and so
    // change queue_.
    auto rest = std::stable_partition(queue_.begin(), queue_.end(),
                                      [&](const Due& d) { return d.at > now_; });
    std::move(rest, queue_.end(), std::back_inserter(due));
    queue_.erase(rest, queue_.end());
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        // Equal times fall back to the order of scheduling.
        return a.at != b.at ? a.at < b.at : a.seq < b.seq;
    });
    for (Due& d : due)
        d.run();
}

}  // namespace stripes

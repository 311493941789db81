#pragma once
// The in-process stand-in for an ad server that both ad clients share: a request is answered
// after the latency, filled or not by a seeded draw, and every answer is run on the main
// thread when the client advances the network between frames.
#include <functional>
#include <random>
#include <vector>

#include "engine/services/NetworkConditions.h"

namespace stripes {

class SimulatedNetwork {
  public:
    explicit SimulatedNetwork(NetworkConditions conditions);

    const NetworkConditions& conditions() const { return conditions_; }

    // Answers a request once the latency has passed; `filled` is drawn now, so the outcome
    // of a run depends only on the seed and the order of requests.
    void request(std::function<void(bool filled)> answer);
    // Runs `callback` at the next advance (events raised by a call, such as "opened").
    void post(std::function<void()> callback);

    // Moves the network's own time on and runs what has come due, in due order. Work that
    // these answers start waits for a later advance.
    void advance(double seconds);
    double now() const { return now_; }
    size_t pending() const { return queue_.size(); }

  private:
    struct Due {
        double at = 0;
        std::uint64_t seq = 0;
        std::function<void()> run;
    };
    void schedule(double at, std::function<void()> run);

    NetworkConditions conditions_;
    std::mt19937_64 random_;
    double now_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::vector<Due> queue_;
};

}  // namespace stripes

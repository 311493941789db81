#pragma once
// Work done ahead of need, a little each frame: a software GPU compiles a shader for each
// state it is first drawn in and copies every mesh it is given on the main thread, so the
// renderer does that while a menu or a loading screen shows, not in the first frame of play.
// Each frame runs the queued pieces in order until its share of the frame is spent, and at
// least one, so the queue always moves.
#include <deque>
#include <functional>

namespace stripes {

class WarmUp {
  public:
    using Clock = std::function<double()>;  // milliseconds

    // By default the time is the calling thread's CPU time.
    explicit WarmUp(Clock clock = {});

    void add(std::function<void()> job);
    // Runs jobs until `budgetMilliseconds` have passed since the call began; how many ran.
    int run(double budgetMilliseconds);
    bool empty() const { return jobs_.empty(); }

  private:
    Clock clock_;
    std::deque<std::function<void()>> jobs_;
};

}  // namespace stripes

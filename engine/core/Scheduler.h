#pragma once
// Delayed calls and routine resumptions, run in due order on game time.
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/OpArg.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace stripes {

class Behaviour;
struct OperationInfo;

class Scheduler {
  public:
    void callLater(Behaviour& target, const OperationInfo& op, OpArg arg, double due);
    void resumeLater(Routine::Handle routine, double due);

    // Runs everything due at `now` that was scheduled before this call began.
    void runDue(double now);
    size_t pending() const { return queue_.size(); }
    void clear();

  private:
    struct Entry {
        double due = 0;
        std::uint64_t seq = 0;
        // A delayed call...
        Behaviour* target = nullptr;
        std::shared_ptr<LifeToken> token;
        const OperationInfo* op = nullptr;
        OpArg arg;
        // ...or a routine resumption.
        Routine::Handle routine;
        std::shared_ptr<bool> routineAlive;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace stripes

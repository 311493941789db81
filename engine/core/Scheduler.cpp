#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace stripes {

void Scheduler::callLater(Behaviour& target, const OperationInfo& op, OpArg arg, double due) {
    Entry e;
    e.due = due;
    e.seq = nextSeq_++;
    e.target = &target;
    e.token = target.object().token();
    e.op = &op;
    e.arg = arg;
    queue_.push(std::move(e));
}

void Scheduler::resumeLater(Routine::Handle routine, double due) {
    Entry e;
    e.due = due;
    e.seq = nextSeq_++;
    e.routine = routine;
    e.routineAlive = routine.promise().alive;
    queue_.push(std::move(e));
}

void Scheduler::runDue(double now) {
    const std::uint64_t limit = nextSeq_;
    // Game time adds up float frame deltas (0.02f is a little under 0.02), so a call due
    // after 50 such frames lands a few 1e-8 s short; the tolerance absorbs that, far below
    // any frame.
    constexpr double kTolerance = 1e-5;
    while (!queue_.empty() && queue_.top().due <= now + kTolerance && queue_.top().seq < limit) {
        Entry e = queue_.top();
        queue_.pop();
        if (e.op) {
            if (e.token->alive)
                e.op->call(*e.target, e.arg);
        } else if (*e.routineAlive) {
            Behaviour* owner = e.routine.promise().owner;
            // Destroyed earlier in this frame: the routine ends with the object at the end of
            // the frame and never goes on.
            if (owner && owner->object().destroyed())
                continue;
            e.routine.resume();
            if (*e.routineAlive && e.routine.done() && owner)
                owner->routineFinished(e.routine);
        }
    }
}

void Scheduler::clear() {
    queue_ = {};
}

}  // namespace stripes

#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"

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
    while (!queue_.empty() && queue_.top().due <= now + 1e-9 && queue_.top().seq < limit) {
        Entry e = queue_.top();
        queue_.pop();
        if (e.op) {
            if (e.token->alive)
                e.op->call(*e.target, e.arg);
        } else if (*e.routineAlive) {
            Behaviour* owner = e.routine.promise().owner;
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

/*
 * Resumes a task once per game frame through the single FrameWaiter slot, and turns a DriveFailure
 * into its text; any other exception goes on to the caller.
 */
#include "app/drive/DrivenRun.h"

#include "app/Runtime.h"

namespace stripes {

std::string runDriven(Runtime& runtime, DriveTask task, std::function<void()> everyFrame) {
    auto h = task.handle();
    FrameWaiter::pending() = {};
    h.resume();
    while (!h.done()) {
        if (runtime.finished())
            return "the run ended before the last step";
        runtime.frame();
        if (everyFrame)
            everyFrame();
        // Emptied before resuming, because the resumed task stores its next wait there.
        auto next = std::exchange(FrameWaiter::pending(), {});
        if (!next)
            break;
        next.resume();
    }
    if (h.promise().failure) {
        try {
            std::rethrow_exception(h.promise().failure);
        } catch (const DriveFailure& f) {
            return f.what();
        }
    }
    return {};
}

}  // namespace stripes

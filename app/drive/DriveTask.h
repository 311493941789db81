#pragma once
// The coroutine type of scripted and automatic play: a task runs inside the frame loop and
// waits for the next frame with `co_await nextFrame()`. Tasks may await other tasks; a
// failure is an exception (DriveFailure) that travels up to the runner.
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace stripes {

// What a failed step saw; the runner prints it with the step.
class DriveFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DriveTask {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;

        DriveTask get_return_object() {
            return DriveTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    DriveTask(DriveTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    DriveTask& operator=(DriveTask&&) = delete;
    ~DriveTask() {
        if (handle_)
            handle_.destroy();
    }

    // Awaiting a task runs it to its end before the awaiting task goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().failure)
            std::rethrow_exception(handle_.promise().failure);
    }

    // For the runner, which owns the outermost task.
    Handle handle() const { return handle_; }

  private:
    explicit DriveTask(Handle h) : handle_(h) {}
    Handle handle_;
};

// The innermost suspended task, resumed by the runner after the next frame.
class FrameWaiter {
  public:
    static std::coroutine_handle<>& pending() {
        static std::coroutine_handle<> h;
        return h;
    }
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept { FrameWaiter::pending() = h; }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() {
    return {};
}

}  // namespace stripes

#pragma once
// Resumable routines: C++20 coroutines that wait in game time with `co_await seconds(t)`.
// A routine runs at once up to its first wait and belongs to the behaviour that started it.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace stripes {

class Behaviour;

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        Behaviour* owner = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.release()) {}
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    void destroy() {
        if (handle_) {
            *handle_.promise().alive = false;
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Waits the given seconds of game time; frozen while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) {
    return WaitSeconds{s};
}

}  // namespace stripes

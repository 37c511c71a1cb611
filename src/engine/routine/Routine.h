#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Condition, Child };
    Kind kind = Kind::None;
    double until = 0;                 // Seconds / RealSeconds: resume when the clock reaches it
    std::function<bool()> condition;  // Condition: resume when it returns true
    uint64_t suspendFrame = 0;
};

class Routine;

// A routine is a C++20 coroutine returning Routine; it is driven by the engine's scheduler.
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // Child: a nested routine to run first
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await Other(): runs the nested routine to its end before going on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = {RoutineWait::Kind::Child, 0, {}, 0};
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled by Time::timeScale); resumes on a later frame.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits this many seconds of unscaled time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes on the next frame (the routine phase).
detail::WaitAwaiter NextFrame();
// Resumes after this frame has been drawn.
detail::WaitAwaiter WaitForEndOfFrame();
// Resumes on the first later frame where the condition holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine

// Routines: C++20 coroutines a component starts, resumed by the engine once per frame.
//
//   Routine Fader::FadeOut() {
//       for (float a = 1; a > 0; a -= 0.1f) { image->color.a = a; co_await NextFrame{}; }
//   }
//   fade = StartRoutine(FadeOut());   // runs to its first wait at once
//
// A routine may co_await another Routine; the caller continues when the callee ends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace tusk {

// What a suspended routine waits for. Written by the awaitables, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;   // the requested wait, turned into `until` by the scheduler
    double until = 0;     // on the game clock or the real clock, or the frame count it began in, by kind
    std::function<bool()> condition;
    std::coroutine_handle<> innermost;  // the frame to resume (a nested routine's, when awaiting one)
    bool done = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait* wait = nullptr;           // shared by a routine and everything it awaits
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    // Awaiting a routine runs it inside the caller.
    struct Awaiter {
        Handle callee;
        bool await_ready() { return !callee || callee.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) {
            callee.promise().wait = caller.promise().wait;
            callee.promise().continuation = caller;
            return callee;
        }
        void await_resume() {}
    };
    Awaiter operator co_await() const& { return {handle}; }

    Handle GetCoroutine() const { return handle; }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
template <class P>
void Suspend(std::coroutine_handle<P> h, RoutineWait::Kind kind, double seconds = 0) {
    RoutineWait& w = *h.promise().wait;
    w.kind = kind;
    w.seconds = seconds;
    w.innermost = h;
}
}  // namespace detail

// Resumes once at least `seconds` of game time have passed (frozen at game speed 0).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { detail::Suspend(h, RoutineWait::Kind::GameSeconds, seconds); }
    void await_resume() const {}
};

// Resumes once at least `seconds` of real time have passed, whatever the game speed.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { detail::Suspend(h, RoutineWait::Kind::RealSeconds, seconds); }
    void await_resume() const {}
};

// Resumes in the routine pass of the next frame, once the frame it began in has been rendered.
// Waits begun before the first frame count as begun in it.
struct NextFrame {
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { detail::Suspend(h, RoutineWait::Kind::NextFrame); }
    void await_resume() const {}
};

// Resumes in the first routine pass where `condition` holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h, RoutineWait::Kind::Until);
        h.promise().wait->condition = std::move(condition);
    }
    void await_resume() const {}
};

// Identifies a started routine for StopRoutine. Empty when the routine ended at once.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace tusk

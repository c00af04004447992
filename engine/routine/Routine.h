#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

// A timed routine: a coroutine that a component runs across frames. Write it as a member
// function returning Routine and suspend with `co_await Wait(seconds)` or
// `co_await NextFrame()`; start it with Component::StartRoutine. A routine runs
// synchronously up to its first suspension inside StartRoutine, then resumes in the
// routines phase of the frame (see Scene.cpp).
class Routine {
public:
    enum class WaitKind { None, Seconds, Frame };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;  // scene time, for Seconds
        int afterFrame = 0;     // the frame the wait began in; both kinds resume after it
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    // Hands the coroutine over to the scheduler, which then destroys it.
    Handle Detach() { return std::exchange(_handle, {}); }
    bool valid() const { return static_cast<bool>(_handle); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Release() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Suspends the routine until the first frame whose scene time is at or after now + seconds
// (scaled time), and never in the frame it was awaited in: Wait(0), or a negative wait,
// resumes in the next frame's routines phase whichever phase it was started in.
struct Wait {
    explicit Wait(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends the routine until the routines phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped. An empty handle names nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

}  // namespace engine

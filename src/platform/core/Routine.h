// Resumable routines on C++20 coroutines. A component method returning Routine may
// `co_await waitSeconds(s)` (game time: stands still at time scale 0) or `co_await nextFrame()`.
// Start one with Component::startRoutine; never start one from a temporary capturing lambda.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

struct RoutineWait {
    enum class Kind { None, Frame, Time } kind = Kind::None;
    std::int64_t untilMicros = 0;     // Time: resume once the game clock reaches this
    std::int64_t suspendedFrame = 0;  // never resume in the frame it suspended in
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; empty once stopped. Stopping an old handle is harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) { return WaitSeconds{seconds}; }
inline NextFrame nextFrame() { return NextFrame{}; }

}  // namespace platform

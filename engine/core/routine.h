#pragma once
// Routines: behaviour spread over frames, written as C++20 coroutines.
//
//     Routine Blink() {
//         while (true) {
//             co_await waitSeconds(0.5f);        // game time: holds while the time scale is 0
//             flip();
//             co_await waitRealSeconds(0.1f);    // real time: runs on while paused
//             co_await nextFrame();
//             co_await waitUntil([&] { return ready; });
//             co_await Fade();                   // another routine, run to its end
//         }
//     }
//     startRoutine(Blink());
//
// A routine belongs to the component that started it; the engine resumes due routines once per
// frame, after the frame hooks.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frame, Condition, Child };
    Kind kind = Kind::None;
    double until = 0;            // GameTime, RealTime
    std::int64_t afterFrame = 0; // Frame
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;                         // the routine this one waits for, owned
        std::coroutine_handle<> continuation; // the routine waiting for this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a routine runs it to its end before the awaiting one goes on.
    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    ChildAwaiter operator co_await() && noexcept;
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a routine can wait for.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(float seconds);     // game time
WaitAwaiter waitRealSeconds(float seconds); // real time, independent of the time scale
WaitAwaiter nextFrame();
WaitAwaiter waitUntil(std::function<bool()> condition);

// The engine's list of running routines.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    void stopOwners(const std::unordered_set<const Component*>& owners); // one pass for many
    bool running(RoutineId id) const;
    std::size_t count() const;

    // Resumes every routine whose wait is over; a routine is resumed at most once per call.
    void step(double now, double realNow, std::int64_t frame);
    // Frees stopped routines; safe only when no routine is running.
    void collect();

    // Consulted before resuming: routines of components that may not run are skipped.
    std::function<bool(const Component&)> mayRun;

private:
    struct Task {
        Component* owner;
        Routine::Handle top;
        RoutineId id;
        bool stopped;
    };
    static bool ready(const RoutineWait& wait, double now, double realNow, std::int64_t frame);
    void resume(std::size_t index, Routine::Handle h);

    std::vector<Task> tasks_;
    RoutineId nextId_ = 1;
    int depth_ = 0; // how many routines are running right now
};

} // namespace engine

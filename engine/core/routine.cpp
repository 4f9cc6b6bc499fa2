/*
 * Runs coroutines across frames. Starting a routine takes over its frame and resumes it at once;
 * each wait is stored in the promise of the suspended routine, where step reads it on later
 * frames. When one routine awaits another, their promises are linked, step resumes the innermost
 * one, and the child's end passes control straight back to the parent. Stopping only marks a task,
 * and collect destroys marked frames when no routine is running.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Returning the parent resumes it within the same resume call; a top routine has none, so control
// returns to the runner. The finished frame stays suspended here until its owner destroys it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto parent = h.promise().continuation) return parent;
    return std::noop_coroutine();
}

// The rethrow recovers the exception's type. Once it is logged the routine counts as finished, so
// a parent awaiting it goes on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log().fail("a routine stopped on an error: {}", e.what());
    } catch (...) {
        log().error("a routine stopped on an unknown error");
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle waiting) noexcept {
    // The waiting routine's promise names the child, so that the runner finds the innermost
    // routine to resume and a stop frees the whole chain.
    parent = waiting;
    parent.promise().child = child;
    parent.promise().wait = {};
    parent.promise().wait.kind = RoutineWait::Kind::Child;
    child.promise().continuation = parent;
    return child;
}

void Routine::ChildAwaiter::await_resume() noexcept {
    // Runs in the parent once the child has finished (or was finished before it was awaited).
    if (!child) return;
    // The parent is empty when the child was already done and no suspension took place. The link
    // is cleared before the destroy, or destroyChain could later free the same frame again.
    if (parent) parent.promise().child = {};
    child.destroy();
    child = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter{release(), {}};
}

namespace {

WaitAwaiter waitFor(RoutineWait::Kind kind, double until) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    return {std::move(w)};
}

} // namespace

// The deadline is absolute and fixed when this is called: at time 10, waiting 0.5 gives 10.5.
WaitAwaiter waitSeconds(float seconds) {
    return waitFor(RoutineWait::Kind::GameTime, Engine::current().time().now() + seconds);
}

WaitAwaiter waitRealSeconds(float seconds) {
    return waitFor(RoutineWait::Kind::RealTime, Engine::current().time().realNow() + seconds);
}

// Called in frame 7, it is due from frame 8, since ready needs a strictly greater number.
WaitAwaiter nextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    w.afterFrame = Engine::current().time().frameCount();
    return {std::move(w)};
}

WaitAwaiter waitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Condition;
    w.condition = std::move(condition);
    return {std::move(w)};
}

namespace {

// Frees a routine and every routine it waits for.
void destroyChain(Routine::Handle h) {
    while (h) {
        // The child is read first because the promise dies with the frame. Handles do not own, so
        // destroying the parent leaves the child to the next turn.
        Routine::Handle child = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = child;
    }
}

Routine::Handle innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done())
        h = h.promise().child;
    return h;
}

} // namespace

RoutineRunner::~RoutineRunner() {
    for (Task& t : tasks_)
        destroyChain(t.top);
}

// Returns 0 for an empty routine; real ids begin at 1. The routine runs up to its first wait
// before this returns, so it may already be over.
RoutineId RoutineRunner::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    tasks_.push_back({&owner, h, id, false});
    resume(tasks_.size() - 1, h);
    return id;
}

void RoutineRunner::resume(std::size_t index, Routine::Handle h) {
    h.promise().wait = {};
    ++depth_;
    h.resume();
    --depth_;
    Task& t = tasks_[index]; // the list may have grown meanwhile
    if (t.top.done()) t.stopped = true;
}

// A routine may stop itself while running, so its frame cannot be destroyed here; the mark keeps
// step from resuming it.
void RoutineRunner::stop(RoutineId id) {
    for (Task& t : tasks_)
        if (t.id == id) t.stopped = true;
}

void RoutineRunner::stopAll(const Component& owner) {
    for (Task& t : tasks_)
        if (t.owner == &owner) t.stopped = true;
}

void RoutineRunner::stopOwners(const std::unordered_set<const Component*>& owners) {
    for (Task& t : tasks_)
        if (owners.count(t.owner)) t.stopped = true;
}

bool RoutineRunner::running(RoutineId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const Task& t) { return t.id == id && !t.stopped; });
}

std::size_t RoutineRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.stopped; }));
}

bool RoutineRunner::ready(const RoutineWait& wait, double now, double realNow, std::int64_t frame) {
    switch (wait.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::GameTime:
        return now >= wait.until;
    case RoutineWait::Kind::RealTime:
        return realNow >= wait.until;
    case RoutineWait::Kind::Frame:
        return frame > wait.afterFrame;
    case RoutineWait::Kind::Condition:
        return !wait.condition || wait.condition();
    case RoutineWait::Kind::Child:
        return false;
    }
    return false;
}

void RoutineRunner::step(double now, double realNow, std::int64_t frame) {
    const std::size_t count = tasks_.size(); // routines started meanwhile have already run
    for (std::size_t i = 0; i < count; ++i) {
        const Task& t = tasks_[i];
        // Deadlines are absolute, so one that passes while the owner may not run is due at the
        // first step that allows it.
        if (t.stopped || (mayRun && !mayRun(*t.owner))) continue;
        Routine::Handle h = innermost(t.top);
        if (ready(h.promise().wait, now, realNow, frame)) resume(i, h);
    }
    collect();
}

void RoutineRunner::collect() {
    if (depth_ > 0) return;
    // Surviving tasks keep their order, and with it the order in which step resumes them.
    auto keep = std::stable_partition(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.stopped; });
    for (auto it = keep; it != tasks_.end(); ++it)
        destroyChain(it->top);
    tasks_.erase(keep, tasks_.end());
}

} // namespace engine

/*
 * Keeps delayed calls in one flat list and fires those that have come due on the game clock.
 * Cancelling only marks entries, and collect() then drops the marked ones, except during a step,
 * when removal waits until the end. That lets a running call add or cancel calls without shifting
 * the positions step() is working through.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

void Scheduler::add(Component& owner, std::string name, double due, float interval,
                    std::function<void()> call) {
    entries_.push_back({&owner, std::move(name), due, interval, std::move(call), nextOrder_++, false});
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    for (Entry& e : entries_)
        if (e.owner == &owner && e.name == name) e.cancelled = true;
    collect();
}

void Scheduler::cancelAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
    collect();
}

bool Scheduler::has(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner && e.name == name; });
}

void Scheduler::step(double now) {
    // Positions stay valid while stepping: entries are only appended or marked, never removed.
    std::vector<std::size_t>& due = due_;
    due.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.cancelled && e.due <= now && (!mayRun || mayRun(*e.owner))) due.push_back(i);
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });

    stepping_ = true;
    for (std::size_t i : due) {
        Entry& e = entries_[i];
        if (e.cancelled) continue; // an earlier call cancelled it
        // Copied because the call may schedule another, and the growing list would move the entry
        // and its function while it runs.
        std::function<void()> call = e.call;
        // With due 0.15, interval 0.2 and now 0.8, floor(3.25) + 1 = 4 intervals move due to 0.95.
        if (e.interval > 0) {
            // Keep the phase; intervals missed in one long frame are skipped, not fired in a burst.
            e.due += (std::floor((now - e.due) / e.interval) + 1) * e.interval;
            e.order = nextOrder_++;
        } else {
            // Marked before the call runs, so has() already answers false inside it and the name
            // can be scheduled again.
            e.cancelled = true;
        }
        call();
    }
    stepping_ = false;
    collect();
}

void Scheduler::cancelOwners(const std::unordered_set<const Component*>& owners) {
    for (Entry& e : entries_)
        if (owners.count(e.owner)) e.cancelled = true;
    collect();
}

void Scheduler::collect() {
    if (stepping_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

} // namespace engine

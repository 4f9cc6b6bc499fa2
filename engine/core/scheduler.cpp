#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scheduler::add(Component& owner, std::string name, double due, float interval, std::function<void()> call) {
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
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Entry& e : entries_)
        if (!e.cancelled && e.due <= now && (!mayRun || mayRun(*e.owner))) due.emplace_back(e.due, e.order);
    if (due.empty()) return;
    std::sort(due.begin(), due.end());

    stepping_ = true;
    for (const auto& [when, order] : due) {
        // Look the entry up again: calls made so far may have added or cancelled entries.
        auto it = std::find_if(entries_.begin(), entries_.end(), [o = order](const Entry& e) { return e.order == o; });
        if (it == entries_.end() || it->cancelled) continue;
        std::function<void()> call = it->call;
        if (it->interval > 0) {
            // Keep the phase; intervals missed in one long frame are skipped, not fired in a burst.
            it->due += (std::floor((now - it->due) / it->interval) + 1) * it->interval;
            it->order = nextOrder_++;
        } else {
            it->cancelled = true;
        }
        call();
    }
    stepping_ = false;
    collect();
}

void Scheduler::collect() {
    if (stepping_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine

#pragma once
// Calls of a component's operation after a delay, once or repeatedly, on game time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;

class Scheduler {
public:
    void add(Component& owner, std::string name, double due, float interval, std::function<void()> call);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    void cancelOwners(const std::unordered_set<const Component*>& owners); // one pass for many
    bool has(const Component& owner, std::string_view name) const;

    // Fires every call due by `now`, earliest first (ties in the order they were scheduled).
    // A repeating call fires at most once per step and then waits its interval.
    void step(double now);

    // Consulted before firing: calls of components that may not run now are held.
    std::function<bool(const Component&)> mayRun;

private:
    struct Entry {
        Component* owner;
        std::string name;
        double due;
        float interval; // 0: once
        std::function<void()> call;
        std::uint64_t order;
        bool cancelled;
    };
    void collect();

    std::vector<Entry> entries_;
    std::vector<std::size_t> due_; // the step's due entries, kept so that a step allocates nothing
    std::uint64_t nextOrder_ = 0;
    bool stepping_ = false;
};

} // namespace engine

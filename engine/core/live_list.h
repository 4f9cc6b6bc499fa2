#pragma once
// The live components of one registered class: those enabled on active objects (between their
// onEnable and their onDisable), in the order they became live. A component is also in the list
// of every base its class registers (BASE(...) in REGISTER_COMPONENT), so the list of a base
// class holds its derived ones too. Systems walk these lists in the frame instead of the scene:
//
//     for (Camera* c : engine.live<Camera>()) ...
//
// Changes during a walk are safe: a component that leaves before the walk reaches it is not
// visited, and one that joins (or leaves and joins again) waits for the next walk. The list
// closes its gaps when nobody walks it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class LiveList {
public:
    std::size_t size() const { return members_; }
    bool empty() const { return members_ == 0; }

private:
    friend class Engine;
    template <class T>
    friend class LiveRange;

    std::vector<Component*> entries_; // null where one left
    std::size_t members_ = 0;
    std::size_t typeId_ = 0;
    int walkers_ = 0;
};

template <class T>
class LiveRange {
public:
    class Iterator {
    public:
        Iterator(const std::vector<Component*>* entries, std::size_t at, std::size_t end)
            : entries_(entries), at_(at), end_(end) {
            skipGaps();
        }
        T* operator*() const { return static_cast<T*>((*entries_)[at_]); }
        Iterator& operator++() {
            ++at_;
            skipGaps();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        // By index, as the list may grow while it is walked.
        void skipGaps() {
            while (at_ < end_ && !(*entries_)[at_])
                ++at_;
        }
        const std::vector<Component*>* entries_;
        std::size_t at_, end_;
    };

    explicit LiveRange(LiveList& list) : list_(&list), end_(list.entries_.size()) { ++list_->walkers_; }
    ~LiveRange() { --list_->walkers_; }
    LiveRange(const LiveRange&) = delete;
    LiveRange& operator=(const LiveRange&) = delete;

    Iterator begin() const { return {&list_->entries_, 0, end_}; }
    Iterator end() const { return {&list_->entries_, end_, end_}; }
    std::size_t size() const { return list_->size(); } // members now, not what is left to visit

private:
    LiveList* list_;
    std::size_t end_; // members joined during the walk lie beyond it
};

} // namespace engine

#pragma once
// A list of listeners called when something happens. Listening returns a Subscription; the
// listener stays until that Subscription is dropped, so a component that keeps it as a member
// stops listening when it is destroyed.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::move(other.cancel_)) {
        other.cancel_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::move(other.cancel_);
            other.cancel_ = nullptr;
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) cancel_();
        cancel_ = nullptr;
    }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
public:
    [[nodiscard]] Subscription listen(std::function<void(Args...)> listener) {
        auto id = nextId_++;
        state_->listeners.push_back({id, std::move(listener)});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock())
                std::erase_if(s->listeners, [id](const Listener& l) { return l.id == id; });
        });
    }

    // Listeners added or dropped by a listener take effect from the next emit.
    void emit(Args... args) const {
        std::vector<Listener> now = state_->listeners;
        for (const Listener& l : now)
            l.call(args...);
    }

private:
    struct Listener {
        unsigned long id;
        std::function<void(Args...)> call;
    };
    struct State {
        std::vector<Listener> listeners;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    unsigned long nextId_ = 1;
};

} // namespace engine

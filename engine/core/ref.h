#pragma once
// Safe references to scene objects and components. Game code keeps raw pointers only within a
// frame (nothing is freed before the frame ends); anything kept longer is held as a Ref, which
// reads as null once its target has been destroyed.

#include <memory>

namespace engine {

// Base of everything a Ref can point at. The liveness flag is made on first use, so objects
// nobody refers to pay nothing.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::shared_ptr<const bool> liveness() const {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

protected:
    ~Tracked() {
        if (alive_) *alive_ = false;
    }

private:
    mutable std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) alive_ = target->liveness();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

} // namespace engine

#pragma once
// A tween of one value read and written through a getter and a setter: the kind behind every
// tween of a transform, a widget or a number. Private to the tween folder.

#include "engine/core/ref.h"
#include "engine/tween/playback.h"

#include <functional>
#include <optional>

namespace engine {

template <class V>
class ValueTween final : public Playback {
public:
    using Mix = V (*)(const V& from, const V& to, float t); // t may leave 0..1 when an ease overshoots

    ValueTween(const Tracked& owner, std::function<V()> get, std::function<void(V)> set,
               std::optional<V> from, V to, float seconds, Mix mix)
        : owner_(&owner), get_(std::move(get)), set_(std::move(set)), from_(from), to_(to), seconds_(seconds),
          mix_(mix) {}

private:
    double loopLength() const override { return seconds_; }

    bool begin() override {
        if (!owner_) return false;
        if (!from_) from_ = get_();
        return true;
    }

    bool seek(double local) override {
        float t = seconds_ > 0 ? static_cast<float>(local / seconds_) : 1.0f;
        return show(mix_(*from_, to_, ease(curve, t)));
    }

    void jumpToStart() override { show(*from_); }

    // The setter runs only when the value changes, so a counter redraws its text once per step.
    bool show(const V& value) {
        if (!owner_) return false;
        if (!shown_ || !(*shown_ == value)) {
            shown_ = value;
            set_(value);
        }
        return true;
    }

    Ref<const Tracked> owner_;
    std::function<V()> get_;
    std::function<void(V)> set_;
    std::optional<V> from_;
    V to_;
    float seconds_;
    Mix mix_;
    std::optional<V> shown_;
};

} // namespace engine

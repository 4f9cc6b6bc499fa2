#include "engine/tween/sequence.h"

#include "engine/core/log.h"
#include "engine/tween/playback.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

class SequencePlayback final : public Playback {
public:
    struct Item {
        std::shared_ptr<Playback> tween; // or
        std::function<void()> call;      // or, with neither, a pause of `pause` seconds
        double pause = 0;
        bool joined = false;
        double start = 0; // seconds into one loop, set by layout
    };

    void add(Item item) { items_.push_back(std::move(item)); }

private:
    double loopLength() const override { return layout(); }
    bool begin() override { return true; }

    // Moves the playhead from cursor_ to local, touching only the items the move crosses: in
    // order going forwards, in reverse going backwards, so the last item touched sets a shared target.
    bool seek(double local) override {
        layout();
        bool forward = local >= cursor_;
        for (std::size_t n = 0; n < items_.size(); ++n) {
            std::size_t i = forward ? n : items_.size() - 1 - n;
            const Item& item = items_[i];
            double end = item.start + length(item);
            bool crossed =
                forward ? item.start <= local && end > cursor_ : item.start < cursor_ && end >= local;
            if (!crossed) continue;
            if (item.tween)
                item.tween->moveTo(std::clamp(local - item.start, 0.0, end - item.start));
            else if (item.call && forward)
                item.call();
        }
        cursor_ = local;
        return true;
    }

    void jumpToStart() override {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->tween) it->tween->rewind();
        cursor_ = BeforeStart;
    }

    // Killing a sequence kills what is in it, so that their handles stop playing too.
    void stopped() override {
        for (Item& item : items_)
            if (item.tween) item.tween->kill(false);
    }

    double length(const Item& item) const {
        if (!item.tween) return item.pause;
        if (item.tween->loops == EndlessLoops) {
            log().fail("tween: an endless tween cannot end, so its sequence plays it once");
            item.tween->loops = 1;
        }
        return item.tween->length();
    }

    // Places every item on the timeline (settings may change until the sequence plays) and
    // returns the length of one loop.
    double layout() const {
        double end = 0, lastStart = 0;
        for (Item& item : items_) {
            item.start = item.joined ? lastStart : end;
            lastStart = item.start;
            end = std::max(end, item.start + length(item));
        }
        return end;
    }

    // Below every start, so that the first move crosses the items at 0.
    static constexpr double BeforeStart = -1;

    mutable std::vector<Item> items_;
    double cursor_ = BeforeStart;
};

} // namespace

Sequence Sequence::make(Engine& engine) {
    auto playback = std::make_shared<SequencePlayback>();
    Tweens::of(engine).start(playback);
    return Sequence(playback);
}

Sequence& Sequence::append(const Tween& tween) {
    return add(&tween, {}, 0, false);
}
Sequence& Sequence::join(const Tween& tween) {
    return add(&tween, {}, 0, true);
}
Sequence& Sequence::appendCall(std::function<void()> call) {
    return add(nullptr, std::move(call), 0, false);
}

Sequence& Sequence::appendDelay(float seconds) {
    return add(nullptr, {}, checkedSeconds(seconds, "sequence pause"), false);
}

Sequence& Sequence::add(const Tween* tween, std::function<void()> call, float pause, bool joined) {
    auto* sequence = static_cast<SequencePlayback*>(playback_.get());
    if (!sequence) return *this;
    // Items added once the sequence plays would shift what has already been played.
    if (sequence->hasBegun()) {
        log().fail("tween: a sequence cannot change once it plays; the item is dropped");
        return *this;
    }
    std::shared_ptr<Playback> child = tween ? tween->playback_ : nullptr;
    bool joinable =
        child && !child->hasBegun() && !child->hasEnded() && !child->inSequence && child != playback_;
    if (tween && !joinable) {
        log().fail("tween: only a tween that has not started and is in no sequence can join one; dropped");
        return *this;
    }
    if (child) child->inSequence = true;
    sequence->add({.tween = child, .call = std::move(call), .pause = pause, .joined = joined});
    return *this;
}

} // namespace engine

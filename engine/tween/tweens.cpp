/*
 * Keeps the list of running playbacks and advances each by its own clock once per late frame, then
 * drops those that ended or moved into a sequence.
 */
#include "engine/tween/tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/playback.h"

#include <algorithm>

namespace engine {

Tweens& Tweens::of(Engine& engine) {
    return engine.moduleOrAdd<Tweens>();
}

Tween Tweens::start(std::shared_ptr<Playback> playback) {
    playing_.push_back(playback);
    return Tween(std::move(playback));
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(std::count_if(
        playing_.begin(), playing_.end(), [](const auto& p) { return !p->hasEnded() && !p->inSequence; }));
}

void Tweens::lateFrame() {
    const Time& time = engine_->time();
    // Callbacks may start new tweens, which wait for the next frame: only the first n play now.
    for (std::size_t i = 0, n = playing_.size(); i < n; ++i) {
        // Refers to the playback itself, not to its slot: a callback that starts a tween may
        // reallocate the list.
        Playback& p = *playing_[i];
        // Tweens in a sequence follow its clock, so they take no time here.
        if (p.paused || p.inSequence || p.hasEnded()) continue;
        p.advance(p.clock == TweenClock::Game ? time.delta() : time.unscaledDelta());
    }
    std::erase_if(playing_, [](const auto& p) { return p->hasEnded() || p->inSequence; });
}

} // namespace engine

/*
 * Forwards each setting and control to a playback shared by all copies of the handle, so a change
 * through one copy shows in the others. Without a playback, the setters do nothing and the handle
 * counts as ended.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/playback.h"

namespace engine {

Tween::Tween(std::shared_ptr<Playback> playback) : playback_(std::move(playback)) {}

Tween& Tween::delay(float seconds) {
    if (playback_) playback_->delay = checkedSeconds(seconds, "delay");
    return *this;
}

Tween& Tween::ease(Ease curve) {
    if (playback_) playback_->curve = curve;
    return *this;
}

Tween& Tween::loops(int count, LoopMode mode) {
    if (!playback_) return *this;
    // -1 is the one negative count accepted: 0 or -5 is logged and becomes 1 before it is stored.
    if (count < 1 && count != EndlessLoops) {
        log().fail("tween: loop count {} is neither >= 1 nor endless; playing once", count);
        count = 1;
    }
    playback_->loops = count;
    playback_->loopMode = mode;
    return *this;
}

Tween& Tween::clock(TweenClock which) {
    if (playback_) playback_->clock = which;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> call) {
    if (playback_) playback_->onComplete = std::move(call);
    return *this;
}

void Tween::kill(bool complete) {
    if (playback_) playback_->kill(complete);
}

void Tween::pause() {
    if (playback_) playback_->paused = true;
}

void Tween::resume() {
    if (playback_) playback_->paused = false;
}

bool Tween::isPlaying() const {
    return playback_ && !playback_->hasEnded() && !playback_->paused;
}

bool Tween::isPaused() const {
    // A tween killed while paused is neither playing nor paused: having ended outranks the flag.
    return playback_ && !playback_->hasEnded() && playback_->paused;
}

bool Tween::hasEnded() const {
    return !playback_ || playback_->hasEnded();
}

} // namespace engine

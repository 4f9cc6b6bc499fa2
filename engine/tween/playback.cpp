/*
 * Turns a position in seconds into a loop number and a time inside that loop, then has the derived
 * kind show that moment. moveTo() calls begin() once before the first seek, and a failed begin()
 * or seek() stops playback for good. Reaching the end only sets ended_, so a backward move or
 * rewind() can still revive it; stopped_ is final.
 */
#include "engine/tween/playback.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float checkedSeconds(float seconds, const char* what) {
    // NaN fails the >= test too, so it is also logged and replaced.
    if (seconds >= 0 && !std::isinf(seconds)) return seconds;
    log().fail("tween: {} {} is not a finite number of seconds >= 0; using 0", what, seconds);
    return 0;
}

double Playback::length() const {
    if (loops == EndlessLoops) return std::numeric_limits<double>::infinity();
    return delay + loops * loopLength();
}

void Playback::moveTo(double position) {
    if (stopped_ || std::isnan(position)) return;
    position = std::clamp(position, 0.0, length());
    bool backward = position < position_;
    if (ended_ && !backward) return;
    ended_ = false;
    position_ = position;
    if (!begun_) {
        if (position < delay) return;
        begun_ = true;
        if (!begin()) return stop();
    }

    double loop = loopLength();
    double t = std::max(0.0, position - delay);
    // The exact end belongs to the last loop, not to the start of another one.
    if (loops != EndlessLoops && t >= loops * loop) {
        loop_ = loops - 1;
        if (!seekInLoop(loop_, loop)) return stop();
        return finish();
    }
    // With loops of 1.5 s, t = 2 gives loop 1 and 0.5 s into it; an endless loop of no length
    // stays at 0 rather than dividing by zero.
    long k = loop > 0 ? static_cast<long>(std::floor(t / loop)) : 0;
    double local = t - k * loop;
    if (!backward) {
        // A frame longer than a whole loop skips the loops in between.
        loop_ = std::max(loop_, k - 1);
        while (loop_ < k) {
            if (!seekInLoop(loop_, loop)) return stop();
            ++loop_;
            if (loopMode == LoopMode::Restart) jumpToStart();
        }
    }
    loop_ = k;
    if (!seekInLoop(k, local)) stop();
}

void Playback::rewind() {
    if (stopped_) return;
    if (begun_) jumpToStart();
    position_ = 0;
    loop_ = 0;
    ended_ = false;
}

void Playback::kill(bool complete) {
    if (ended_) return;
    if (!complete) return stop();
    if (!begun_) {
        begun_ = true;
        if (!begin()) return stop();
    }
    // An endless tween completes as its first loop would.
    long last = loops == EndlessLoops ? 0 : loops - 1;
    if (!seekInLoop(last, loopLength())) return stop();
    // Stopped before the callback runs, so a kill() from inside it returns at once.
    stop();
    if (onComplete) onComplete();
}

bool Playback::seekInLoop(long loop, double local) {
    // In a yoyo, 0.5 s into odd loop 1 of a 2 s tween shows the state at 1.5 s.
    bool forward = loopMode == LoopMode::Restart || loop % 2 == 0;
    return seek(forward ? local : loopLength() - local);
}

void Playback::finish() {
    ended_ = true;
    if (onComplete) onComplete();
}

void Playback::stop() {
    stopped_ = true;
    ended_ = true;
    stopped();
}

} // namespace engine

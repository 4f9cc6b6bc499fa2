#include "engine/platform/frame_pacer.h"

namespace engine {

FramePacer::FramePacer(double framesPerSecond) {
    if (framesPerSecond > 0)
        interval_ =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

FramePacer::Clock::duration FramePacer::waitAfterFrame(Clock::time_point now) {
    if (interval_ == Clock::duration::zero()) return Clock::duration::zero();
    // Within an eighth of a frame of the deadline is on time: a swap that waited for the
    // display jitters by that much, and waiting on top of it would miss the next refresh.
    if (now + interval_ / 8 >= next_) {
        next_ = now + interval_;
        return Clock::duration::zero();
    }
    const Clock::duration wait = next_ - now;
    next_ += interval_;
    return wait;
}

} // namespace engine

#pragma once
// Keeps shown frames at most `framesPerSecond` a second where the swap does not already wait
// for the display (no vertical sync, or a driver that ignores it), so an idle window does not
// spin. Where the swap waits, frames arrive on time and the pacer never adds a wait.

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 or below waits never.
    explicit FramePacer(double framesPerSecond);

    // After a frame was shown at `now`: how long to wait before the next frame starts. A frame
    // that comes late, or nearly on time, starts the count afresh.
    Clock::duration waitAfterFrame(Clock::time_point now);

private:
    Clock::duration interval_{0};
    Clock::time_point next_{};
};

} // namespace engine

/*
 * Until an outcome shows, each frame goes to the hands, if there are any; the first decided
 * outcome is kept, stops them and starts the countdown that finished() reads.
 */
#include "app/autoplay.h"

#include <cmath>

namespace {
constexpr double SecondsAfter = 2;
}

Autoplay::Autoplay(engine::Engine& e, AutoplayMode mode, double frameTime)
    : e_(e), framesAfter_(static_cast<long>(std::ceil(SecondsAfter / frameTime))) {
    if (mode == AutoplayMode::Marksman) hands_.emplace(e);
}

void Autoplay::beforeFrame() {
    if (outcome_ != MissionOutcome::Running) {
        // Holds at 0, so finished() stays true if more frames run.
        if (afterFrames_ > 0) --afterFrames_;
        return;
    }
    outcome_ = shownOutcome(e_);
    if (outcome_ != MissionOutcome::Running) {
        afterFrames_ = framesAfter_;
        if (hands_) hands_->stop();
        return;
    }
    if (hands_) hands_->play();
}

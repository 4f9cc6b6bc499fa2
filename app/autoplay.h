#pragma once
// A bot that plays the mission of a headless run (--autoplay). The marksman shoots the mission's
// targets through the player's own controls; the idle player only lets the mission run. Either
// way the run watches what the game shows: once the mission is decided it runs on for two more
// seconds, so that what follows the decision plays out, and then it is finished.

#include "app/autoplay_marksman.h"
#include "app/mission_outcome.h"
#include "app/run_options.h"

#include <optional>

namespace engine {
class Engine;
}

class Autoplay {
public:
    // `frameTime`: seconds of each frame of the run.
    Autoplay(engine::Engine& e, AutoplayMode mode, double frameTime);

    // Before each frame: reads the mission, then plays the frame's part.
    void beforeFrame();
    // The mission was decided and the seconds after it have run.
    bool finished() const { return afterFrames_ == 0; }
    MissionOutcome outcome() const { return outcome_; }
    int shots() const { return hands_ ? hands_->shots() : 0; }

private:
    engine::Engine& e_;
    std::optional<AutoplayMarksman> hands_; // none for the idle player
    MissionOutcome outcome_ = MissionOutcome::Running;
    long framesAfter_;      // frames the run goes on after the decision
    long afterFrames_ = -1; // of those, still to run; -1 while undecided
};

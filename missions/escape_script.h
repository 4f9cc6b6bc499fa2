#pragma once
// What the escape scripts share (Level1, Level02Walk, Level3, Level6, Level7, Level8, Level9a,
// Level12, Level14First, Level15): one check every StepInterval seconds of game time, the first
// FirstStep after the start, in which the script measures its distance, stages the scene by the
// first shot and judges. A loss is reported in full: the script's own escape flag goes up (the
// referee looks at it for the mission) and the referee hears the loss (LevelFailed). While the
// condition lasts the report is repeated at every check, so the referee's fail delay, counted
// down by one frame time per report, runs out in the end.
//
// At start, before the script's own start steps: its delay (`timerdelay`, for Level7 `delay`)
// takes its start value and its escape flag is cleared. A delay is counted down by the frame
// time at each check, and only once the first shot is fired: a delay of 0.5 lasts as many
// checks as there are frames in 0.5 s.

#include "engine/core/component.h"
#include "missions/mission_targets.h"

namespace engine {
class SceneObject;
}

class EscapeScript : public engine::Component, public MissionTargets {
public:
    ~EscapeScript() override = 0;

    float distance = 0; // world units, the script's measure at the last check

    static constexpr float FirstStep = 1;       // seconds of game time after the start
    static constexpr float StepInterval = 0.5f; // seconds of game time
    static constexpr float StartDelay = 0.5f;   // the start value of the delay most scripts hold

    // One check (called on the scheduler, or by name).
    void _Update();
    // The full report of a loss: raises the referee's `failed` and has the referee act on it.
    void LevelFailed();

protected:
    // `escape` is the script's own flag; `delay` the field its start sets to `delayAtStart`.
    EscapeScript(bool& escape, float& delay, float delayAtStart)
        : escape_(escape), delay_(delay), delayAtStart_(delayAtStart) {}

    virtual void begin() {}  // the script's own start steps
    virtual void step() = 0; // the check

    // Raises the escape flag, then reports the loss in full.
    void escapeAndReport();
    bool escaped() const { return escape_; }
    // Whether `runner`, `near` its goal, has got away: a killed runner goes inactive and escapes
    // no more, but one the script hid on its escape still counts, so the report repeats.
    bool getsAway(const engine::SceneObject* runner, bool near) const;

private:
    void onStart() final;

    bool& escape_;
    float& delay_;
    float delayAtStart_;
};

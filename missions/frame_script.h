#pragma once
// What the every-frame scripts share (Level4, Level5, Level7a, Level9, Level9b, Level10,
// Level11, Level13, Level20, the bullet-distance counters, Level14Second and Level14Third):
// their start steps, then their check every frame. Most clear the referee's `failed` and
// `completed` at start; the counters and the later pick-ups leave them alone.

#include "engine/core/component.h"
#include "missions/mission_targets.h"

class FrameScript : public engine::Component, public MissionTargets {
public:
    ~FrameScript() override = 0;

protected:
    enum class AtStart { ClearReferee, LeaveReferee };
    explicit FrameScript(AtStart atStart) : atStart_(atStart) {}

    virtual void begin() {}  // the script's own start steps
    virtual void step() = 0; // the check, every frame

private:
    void onStart() final;
    void onFrame() final;

    AtStart atStart_;
};

#pragma once
// The walking mission: `Girl` strolls ("walk", speed 1) until the first shot; `timerdelay`
// after it she runs ("run", speed 2). When `Target` comes within EscapeDistance of this object,
// or a collider tagged "stopper" enters this object's trigger, she has got away: the escape flag
// goes up (the waiting car, `cars`, drives off at it), the loss is reported and she is hidden.
// From then on the checks do nothing. A kill score of 10 wins.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

class Level02Walk : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> Girl;
    float timerdelay = StartDelay;                            // seconds after the first shot before she runs
    engine::Ref<engine::SceneObject> car;                     // not used
    engine::Ref<engine::SceneObject> Target;                  // measured to this object
    static inline bool& escape = MissionEscapes::Level02Walk; // she got away; cleared by the referee too

    static constexpr float EscapeDistance = 3; // world units, reached at or within
    static constexpr float WalkSpeed = 1, RunSpeed = 2;
    static constexpr int WinScore = 10;

    Level02Walk() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void step() override;
    void onTriggerEnter(engine::Collider& other) override;
    void getAway();
};

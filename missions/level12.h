#pragma once
// A passenger who gets out and runs: `Dummy` rides in `car` until a collider tagged "stop"
// enters this object's trigger; then the car halts, the dummy is hidden and `Target` appears
// walking at 2. After the first shot the shown target runs at 2 (while he is still hidden the
// check writes the log line "over"). Within EscapeDistance of `destination` (measured to this
// object) he has got away: the loss is reported in full and he is hidden. A kill score of 10
// wins.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

class Level12 : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> Dummy;  // the passenger seated in the car
    engine::Ref<engine::SceneObject> Target; // the same man on foot, hidden until the stop
    engine::Ref<engine::SceneObject> car;    // with a path follower
    engine::Ref<engine::SceneObject> destination;
    float timerdelay = StartDelay; // not read
    static inline bool& escape = MissionEscapes::Level12;

    static constexpr float EscapeDistance = 1; // world units, reached at or within
    static constexpr float Speed = 2;          // walking after the stop, running after the shot
    static constexpr int WinScore = 10;

    Level12() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void step() override;
    void onTriggerEnter(engine::Collider& other) override;
};

#pragma once
// A target walking to a destination: it must die before it comes within EscapeDistance of it.
// There it vanishes and the loss is reported (before it is hidden), again at every check while
// it stays there. A kill score of 10 wins.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

class Level1 : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> destination;
    float timerdelay = StartDelay;                       // not read
    static inline bool& escape = MissionEscapes::Level1; // the target got away

    static constexpr float EscapeDistance = 2; // world units
    static constexpr int WinScore = 10;

    Level1() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void step() override;
};

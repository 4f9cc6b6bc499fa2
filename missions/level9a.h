#pragma once
// The bike thief: `target` rides `bike` to `destination`. After the first shot `timerdelay` is
// counted down like the other scripts' delays, and once it has run out while the rider still
// lives the bike speeds up to 4. Within EscapeDistance of the destination he has got away: the
// loss is reported in full, he is hidden and the bike's rigid body (if it has fallen over and
// has one) gets a mass of 100. A kill score of 10 wins.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

class Level9a : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> bike; // with a path follower
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> destination;
    float timerdelay = StartDelay; // seconds after the first shot before the bike speeds up
    static inline bool& escape = MissionEscapes::Level9a;

    static constexpr float EscapeDistance = 10; // world units
    static constexpr float FleeSpeed = 4;
    static constexpr float EscapedBikeMass = 100; // kg
    static constexpr int WinScore = 10;

    Level9a() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void step() override;
};

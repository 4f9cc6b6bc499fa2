#pragma once
// A runner who slows as he is hurt: `target` runs at 4 from the start. Each check, in order:
// within EscapeDistance of `destination` (measured to this object) he has got away and the loss
// is reported in full; a kill score of 10 wins; his pace follows his hit points as the fleeing
// target's does (below 500: 2.5, below 300: 2), and his health bar `EnemyHealth` shows them out
// of 500.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

namespace engine {
class Image;
}

class Level15 : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> target; // with a path follower and a death handler
    engine::Ref<engine::SceneObject> destination;
    engine::Ref<engine::Image> EnemyHealth; // the runner's health bar
    float temp = 0;                         // his hit points at the last check
    float timerdelay = StartDelay;          // not read
    static inline bool& escape = MissionEscapes::Level15;

    static constexpr float StartDelay = 0.8f;
    static constexpr float StartSpeed = 4;
    static constexpr float EscapeDistance = 2; // world units
    static constexpr float FullHealth = 500;   // hit points of a full health bar
    static constexpr int WinScore = 10;

    Level15() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void begin() override;
    void step() override;
};

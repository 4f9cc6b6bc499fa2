#pragma once
// A target walking through a crowd: `crowd1` idles and `target` walks until the first shot, then
// both run at speed 2 (the crowd's path follower switched on). Each check, in order: a kill
// score of 10 wins; the target coming within EscapeDistance of `there` (measured to this
// object) is reported in full, then hidden; and a kill score while the target still stands
// means someone else was shot: the loss flag goes up without a report of its own.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

class Level3 : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> crowd1; // with an animation and a path follower
    engine::Ref<engine::SceneObject> there;  // where the target escapes
    float timerdelay = StartDelay;           // not read
    static inline bool& escape = MissionEscapes::Level3;

    static constexpr float EscapeDistance = 3; // world units, reached at or within
    static constexpr float RunSpeed = 2;
    static constexpr int WinScore = 10;

    Level3() : EscapeScript(escape, timerdelay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void begin() override;
    void step() override;
};

#pragma once
// A getaway car: `delay` (0.5 at start) after the first shot it drives at 2.5. When it comes
// within EscapeDistance of `destination` (measured to this object) it has got away and the loss
// is reported in full; in the scene at build index NearIndex it has already got away within
// NearEscapeDistance (within both, both reports come in the same check). A kill score wins at
// two build indices (see WinScores in the source); elsewhere the kills' own rules decide.

#include "engine/core/ref.h"
#include "missions/escape_script.h"
#include "rifle/mission_escapes.h"

#include <optional>

class Level7 : public EscapeScript {
public:
    engine::Ref<engine::SceneObject> car; // with a path follower; the people in it are the targets
    float delay = StartDelay;             // seconds after the first shot before the car speeds up
    engine::Ref<engine::SceneObject> destination;
    static inline bool& escape = MissionEscapes::Level7;

    static constexpr float EscapeDistance = 2;      // world units
    static constexpr int NearIndex = 16;            // the build index that loses earlier
    static constexpr float NearEscapeDistance = 15; // world units
    static constexpr float DriveSpeed = 2.5f;

    // The kill score that wins at the build index, if any.
    static std::optional<int> winScore(int buildIndex);

    Level7() : EscapeScript(escape, delay, StartDelay) {}
    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

private:
    void step() override;
};

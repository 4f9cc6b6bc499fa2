#pragma once
// A car that pulls away at the first shot (Level4, Level7a): `delay` (0.5 at start) after the
// shot it drives at its row's speed. Within EscapeDistance of `destination` (measured to this
// object) it has got away: the loss flag goes up, every frame it stays there, without a report
// of its own (the fail screen waits for the next report, the countdown's or the player's death).
// Level4 wins at a kill score of 10, checked first; Level7a leaves the win to the kills' rules.

#include "engine/core/ref.h"
#include "missions/frame_script.h"

#include <optional>

namespace engine {
class SceneObject;
}

struct CarRunRow {
    float driveSpeed;            // world units per second after the shot and the delay
    std::optional<int> winScore; // checked before the rest
};

class CarRun : public FrameScript {
public:
    ~CarRun() override = 0;

    engine::Ref<engine::SceneObject> car; // with a path follower; the people in it are the targets
    float delay = StartDelay;             // seconds after the first shot
    engine::Ref<engine::SceneObject> destination;
    float distance = 0; // world units, this object to the destination at the last frame

    static constexpr float StartDelay = 0.5f;
    static constexpr float EscapeDistance = 2; // world units

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    explicit CarRun(const CarRunRow& row) : FrameScript(AtStart::ClearReferee), row_(row) {}

private:
    void begin() override;
    void step() override;

    const CarRunRow& row_;
};

class Level4 : public CarRun {
public:
    static const CarRunRow Row;
    Level4() : CarRun(Row) {}
};

class Level7a : public CarRun {
public:
    static const CarRunRow Row;
    Level7a() : CarRun(Row) {}
};

#pragma once
// A convoy of three cars (Level10, Level20) that speeds up to 4 at the first shot. Every frame:
// measure `car1` to `Destinaton`, stage, then (Level20) judge: within EscapeDistance the convoy
// has got away, the three cars are hidden and the loss flag goes up without a report of its own
// (the log line "over" when they vanish); a kill score of 10 wins. Level10 measures and judges
// nothing: the kills' own rules decide.

#include "engine/core/ref.h"
#include "missions/frame_script.h"

namespace engine {
class SceneObject;
}

struct ConvoyRow {
    bool judges; // the escape and the win below
};

class Convoy : public FrameScript {
public:
    ~Convoy() override = 0;

    // With path followers; the people in them are the targets.
    engine::Ref<engine::SceneObject> car1, car2, car3;
    engine::Ref<engine::SceneObject> Destinaton;
    float Distance = 0; // world units, car1 to Destinaton at the last frame

    static constexpr float ShotSpeed = 4;
    static constexpr float EscapeDistance = 5; // world units
    static constexpr int WinScore = 10;

    void appendTargets(std::vector<engine::SceneObject*>& out) const override;

protected:
    explicit Convoy(const ConvoyRow& row) : FrameScript(AtStart::ClearReferee), row_(row) {}

private:
    void step() override;

    const ConvoyRow& row_;
};

class Level10 : public Convoy {
public:
    static constexpr ConvoyRow Row{false};
    Level10() : Convoy(Row) {}
};

class Level20 : public Convoy {
public:
    static constexpr ConvoyRow Row{true};
    Level20() : Convoy(Row) {}
};

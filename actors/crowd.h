#pragma once
// A crowd that strolls until the mission's first shot and runs from then on: "walk" at 0.5 units
// a second while the rifle has not fired, "run" at 2.5 once it has. The speed is held every
// frame; the clip is played when the crowd changes pace.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class Crowd : public engine::Component {
public:
    engine::Ref<engine::SceneObject> crowds; // carries an animation and a BezierMover

private:
    void onFrame() override;

    bool paced_ = false;   // a clip has been played
    bool running_ = false; // the clip played was "run"
};

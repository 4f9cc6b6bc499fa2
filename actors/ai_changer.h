#pragma once
// Bystanders who stand idle until the mission's first shot and start running `delaytimer`
// seconds of game time after it: their path follower is stopped at start and set going at 2
// units a second, with "run", once the delay has run out.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class AiChanger : public engine::Component {
public:
    engine::Ref<engine::SceneObject> People; // carries an animation and a BezierMover
    float delaytimer = 1;                    // seconds left after the first shot; 1 at start

private:
    void onStart() override;
    void onFrame() override;

    bool running_ = false; // "run" has been played
};

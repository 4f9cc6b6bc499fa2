#pragma once
// Shows the touch controls half a second into the mission, so a finger still down from the
// menu does not fire or turn the view at once.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class TouchGuiDelay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> touchSystem; // the touch controls
    float timer = 0;                              // seconds until they show; 0.5 at start

private:
    void onStart() override;
    void onFrame() override;
};

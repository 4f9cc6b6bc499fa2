#pragma once
// The mission's opening shot: a camera flies from this object to the player while the player,
// the rifle and the HUD canvases are hidden; within a unit of the player it hands over to them.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class CameraMover : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cameraa; // the flying camera
    engine::Ref<engine::SceneObject> target;  // what it looks at on the way
    engine::Ref<engine::SceneObject> player;  // hidden until the camera arrives, like the three below
    engine::Ref<engine::SceneObject> playergun;
    engine::Ref<engine::SceneObject> canvas1;
    engine::Ref<engine::SceneObject> canvas2;
    float speed = 12;   // world units per second; 12 at start
    float distance = 0; // from the camera to the player, last frame

private:
    void onStart() override;
    void onFrame() override;
};

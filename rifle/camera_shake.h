#pragma once
// Shakes an object (a camera) about its parent for a short while: each Shake call jitters it
// within a sphere until the remaining time runs out.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class CameraSHake : public engine::Component {
public:
    engine::Ref<engine::SceneObject> camera1; // what is shaken
    float shakeamount = 0.1f;                 // radius of the shake, world units
    float shake = 0;                          // remaining shake time, seconds
    float decreasefactor = 1;                 // how fast the remaining time runs down

    // One step of the shake; the component does not call it by itself.
    void Shake();
};

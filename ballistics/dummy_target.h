#pragma once
// Puts a practice target back where it stood once it has been knocked over: the first turn of
// more than half a degree counts as a hit, and once the game time has passed the hit by five seconds times
// the current time scale (one second in slow motion at 0.2) it stands again, at rest.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class DummyTarget : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target; // the object that is knocked over
    engine::Vec3 positionTemp{0, 0, 0};      // where it stands, world
    engine::Quat rotationTemp{1, 0, 0, 0};   // how it stands, world
    float timeTemp = 0;                      // game time of the hit, seconds
    bool hited = false;                      // knocked over and not yet put back

private:
    void onStart() override;
    void onFrame() override;
};

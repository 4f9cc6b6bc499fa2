#pragma once
// A motorbike on a path, tyres turning, that drops once the target is down: when the kill score
// passes 9 its path follower stops and the bike gets a rigid body with gravity, so it falls
// over (a body it already has is left as it is).

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class Bike : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tire1, tire2; // the wheels, turned about their own x axis
    engine::Ref<engine::SceneObject> bike;         // the bike, with a BezierMover
    engine::Ref<engine::SceneObject> rider;        // not read

private:
    void onFrame() override;
};

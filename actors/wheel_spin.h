#pragma once
// Rolls a vehicle's wheels by how far the vehicle has moved: each frame every wheel turns about
// its own x axis by the distance travelled along the vehicle's forward axis over the wheel
// radius, so wheels keep pace with whatever moves the vehicle (a path follower, a script, a
// push) and roll back when it reverses. Sideways and vertical motion turn nothing.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

class WheelSpin : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> wheels; // turned about their local x axis
    float radius = 0.32f;                                 // world units, of every wheel

private:
    void onEnable() override;
    void onFrame() override;

    engine::Vec3 lastPosition_{0, 0, 0}; // world, where the vehicle was last frame
};

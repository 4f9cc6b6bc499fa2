#pragma once
// A car that stops to pick its man up (Level14First, Level14Second, Level14Third): the car
// drives its route at 3; when a collider tagged "stop" enters the script's trigger it halts, and
// `target` appears and walks ("walk", speed 1) along his own path; the first time he comes
// within the script's threshold of `carpoint` (`once`) he is hidden, `dummy` (him, seated) is
// shown and the car drives on. The first shot hurries the man on foot (while he is shown) and
// the car, each at the script's pace. A collider tagged "over" entering the trigger takes the
// car off the road.

#include "engine/core/ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

class VehiclePickup {
public:
    engine::Ref<engine::SceneObject> car;      // with a path follower
    engine::Ref<engine::SceneObject> target;   // the man on foot, shown at the stop
    engine::Ref<engine::SceneObject> dummy;    // the man seated in the car
    engine::Ref<engine::SceneObject> carpoint; // where he gets in
    bool once = false;                         // he got in

    static constexpr float CarSpeed = 3;
    static constexpr float WalkSpeed = 1;

protected:
    void startCar();
    // A collider tagged "stop" entered the script's trigger: the car halts, the man gets out.
    void stopCar();
    // Measures the man to `carpoint` into `distance`, and gets him in within `threshold`.
    void pickUp(float& distance, float threshold);
    // After the shot: the shown man at `targetSpeed` (and `targetClip` when given), the car at
    // `carSpeed`.
    void hurry(float targetSpeed, const char* targetClip, float carSpeed);
    // The man on foot, and the people in the car.
    void appendPeople(std::vector<engine::SceneObject*>& out) const;

    ~VehiclePickup() = default;
};

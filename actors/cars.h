#pragma once
// A car on a path that stops at a marker: when its trigger is entered by a collider tagged
// "stopper" the car's path follower halts and `bitch`, the passenger, is shown. While the
// walking mission's escape flag is up the car drives on at 10 units a second.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class cars : public engine::Component {
public:
    static inline bool walkBitch = false;     // a car stopped at its marker; cleared at start
    engine::Ref<engine::SceneObject> vehicel; // the car, with a BezierMover
    engine::Ref<engine::SceneObject> bitch;   // shown when the car stops

private:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};

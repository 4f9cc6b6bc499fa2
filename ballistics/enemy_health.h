#pragma once
// Health of a simple target hit by bullet colliders (tagged "Bullet") entering its trigger: each
// takes `damage` off `hitPoints`, and at none left the object is destroyed and counted.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class EnemyHealth : public engine::Component {
public:
    static int counter; // deaths so far in this run; never cleared
    static bool dead;   // a death has happened in this run; never cleared

    float damage = 10;                        // taken per bullet
    float hitPoints = 10;                     // left
    engine::Ref<engine::SceneObject> Ragdoll; // not used

private:
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};

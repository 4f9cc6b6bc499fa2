#pragma once
// A gunman's bullet. It never misses: every frame it flies at most bulletSpeed × frame time
// straight at where the player is now, nose first, and when its trigger collider touches a
// collider of the object tagged "Player" it takes 5 health from that object's PlayerHealth and
// is gone. Other colliders it passes through.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class EnemyBullet : public engine::Component {
public:
    float bulletSpeed = 50;                  // world units per second
    engine::Ref<engine::SceneObject> player; // the object tagged "Player", found at start
    static inline bool bulletHit = false;    // a bullet reached the player; cleared by each new one

    static constexpr int Damage = 5;

private:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
};

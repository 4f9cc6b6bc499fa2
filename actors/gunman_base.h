#pragma once
// What the two kinds of gunmen share: the model they turn and animate, the player they aim at,
// the muzzle their enemy bullets leave from and the distance they shoot from. They differ in
// what sets them shooting:
//
//   Attackers        every frame, by the player's distance; fires every fireRate seconds
//   AttackersSniper  when something enters its trigger volume; one volley per scene

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <string_view>

namespace engine {
class SceneObject;
}

class GunmanBase : public engine::Component {
public:
    ~GunmanBase() override = 0;

    engine::Ref<engine::SceneObject> enemy;          // the gunman model, with an animation
    engine::Ref<engine::SceneObject> Target;         // the object tagged "Player", found at start
    float timer = 10;                                // not read
    engine::Ref<engine::SceneObject> rayCastEmitter; // the muzzle
    engine::TemplateRef bullet;                      // an EnemyBullet, made at the muzzle
    bool fire = false;                               // shooting
    float fireRate = 1;                              // seconds between shots
    float fireTimer = 0;                             // seconds until the next shot
    float distance = 0;                              // to the player, world units
    float distanceToShoot = 30;                      // world units; drawn from 28 to 32 at start

protected:
    GunmanBase() = default;
    void onStart() override;

    // World units from the player to this component's object; 0 without a player.
    float distanceToPlayer() const;
    // Turns the model upright towards the player and plays `clip` on it.
    void face(std::string_view clip);
    // One enemy bullet at the muzzle's position and rotation.
    void shoot();
};

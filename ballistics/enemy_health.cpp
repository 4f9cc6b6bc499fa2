/*
 * Takes bullet hits off a target until it is destroyed, and records deaths in two statics shared
 * by all instances.
 */
#include "ballistics/enemy_health.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

REGISTER_COMPONENT(EnemyHealth,
                   FIELD(damage),
                   FIELD(hitPoints),
                   FIELD(Ragdoll));

int EnemyHealth::counter = 0;
bool EnemyHealth::dead = false;

void EnemyHealth::onFrame() {
    engine().log().info("{}", hitPoints);
}

void EnemyHealth::onTriggerEnter(engine::Collider& other) {
    // Another bullet entering after the killing one must not count the same death again.
    if (other.object().tag() != "Bullet" || isDestroying()) return;
    hitPoints -= damage;
    if (hitPoints > 0) return;
    counter += 1;
    engine().destroy(object());
    dead = true;
}

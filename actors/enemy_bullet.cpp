/*
 * Homes a bullet in on the tagged player and deals its damage on contact. onStart finds the
 * player, onFrame steers, and the trigger callback ends the flight.
 */
#include "actors/enemy_bullet.h"

#include "ballistics/player_health.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

REGISTER_COMPONENT(EnemyBullet,
                   FIELD(bulletSpeed),
                   FIELD(player));

void EnemyBullet::onStart() {
    bulletHit = false;
    player = engine().findWithTag("Player");
}

void EnemyBullet::onFrame() {
    const engine::SceneObject* target = player.get();
    if (!target) return;
    engine::Transform& t = transform();
    const engine::Vec3 from = t.position();
    const engine::Vec3 to = target->transform().position();
    // At the same point there is no direction for lookRotation.
    if (from == to) return;
    t.setPositionAndRotation(engine::math::moveTowards(from, to, bulletSpeed * engine().time().delta()),
                             engine::math::lookRotation(to - from));
}

void EnemyBullet::onTriggerEnter(engine::Collider& other) {
    // Once destruction is requested, a further contact with the player's colliders must not take
    // health again.
    if (isDestroying() || !other.object().compareTag("Player")) return;
    if (auto* health = other.object().getComponent<PlayerHealth>()) health->ApplyDamage(Damage);
    bulletHit = true;
    engine().destroy(object());
}

/*
 * Works from trigger entries: the first outside collider uses up `hitplayer`, fires the whole
 * volley within one call and schedules the loss. The flags are static, so snipers share them and
 * each start resets them for all.
 */
#include "actors/attackers_sniper.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "rifle/gui_script.h"

REGISTER_COMPONENT(AttackersSniper,
                   BASE(GunmanBase),
                   FIELD(hitcube),
                   MESSAGE(LevelFailed));

void AttackersSniper::onStart() {
    Instance = this;
    hitplayer = true;
    free = false;
    attack = false;
    escape = false;
    GunmanBase::onStart();
}

void AttackersSniper::onDestroy() {
    // A sniper started later may have taken over `Instance`, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

void AttackersSniper::onTriggerEnter(engine::Collider& other) {
    // Its own gunman stands in the volume from the start: only what comes in sets it off.
    if (other.object().isDescendantOf(object()) || &other.object() == &object()) return;
    if (other.object().compareTag("NotHit")) engine().log().info("NOT HIT");
    fire = true;
    if (hitplayer) {
        hitplayer = false;
        distance = distanceToPlayer();
        for (int i = 0; i < VolleyBullets; ++i)
            shoot();
        // `escape` is a reference to the `MissionEscapes` flag, so this write is seen there at
        // once.
        escape = true;
        schedule("LevelFailed", LossDelay, [this] { LevelFailed(); });
    }
    attack = distance <= distanceToShoot;
    if (attack) {
        face("FireGun");
        fire = true;
    }
}

void AttackersSniper::LevelFailed() {
    GuiScript::reportLoss();
}

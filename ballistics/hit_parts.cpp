/*
 * Passes a bullet's hit on to the character's death handler, then to the sound and the base class.
 * onWake sees to the collider, onStart settles which handler takes the damage, and OnHit uses it
 * for each hit.
 */
#include "ballistics/hit_parts.h"

#include "ballistics/as_bullet.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

REGISTER_COMPONENT(DamagingHitPart,
                   BASE(AS_BulletHiter),
                   FIELD(Suffix),
                   FIELD(DamageMult),
                   FIELD(damageManage));
REGISTER_COMPONENT(Hit_Body,
                   BASE(DamagingHitPart),
                   FIELD(generalScript));
REGISTER_COMPONENT(Hit_Head,
                   BASE(DamagingHitPart));
REGISTER_COMPONENT(Hit_Normal,
                   BASE(AS_BulletHiter));

DamagingHitPart::~DamagingHitPart() = default;

void DamagingHitPart::onWake() {
    AS_BulletHiter::onWake();
    if (!getComponent<engine::CapsuleCollider>()) object().addComponent<engine::CapsuleCollider>();
}

void DamagingHitPart::onStart() {
    // A handler set beforehand is kept. If none on the root is enabled, the first one found stays
    // chosen.
    if (damageManage || !RootObject) return;
    // A scene may swap a template's handler for another kind by disabling it and adding its own
    // (passers-by whose death must not score): the first enabled one takes the damage.
    for (DamageManagerBase* handler : RootObject->getComponents<DamageManagerBase>())
        if (!damageManage || (handler->enabled() && !damageManage->enabled())) damageManage = handler;
}

void DamagingHitPart::OnHit(const engine::RayHit& hit, AS_Bullet& bullet) {
    const float distance = engine::math::distance(bullet.pointShoot, hit.point);
    // Without a handler only the damage is skipped; sound and base response still follow.
    if (DamageManagerBase* handler = damageManage.get()) {
        // The cast drops the fraction: a bullet damage of 15 at a multiplier of 0.5 gives 7.
        const int damage = static_cast<int>(DamageMult * static_cast<float>(bullet.Damage));
        // This overload can complete the death before it returns, so the lines below may run for a
        // character that is already inactive.
        handler->ApplyDamage(damage, bullet.transform().forward() * static_cast<float>(bullet.HitForce),
                             distance, Suffix);
    }
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Normal::OnHit(const engine::RayHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

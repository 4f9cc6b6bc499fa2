#pragma once
// The hit parts characters and props carry. A body or head part turns a hit into damage on the
// character's death handler; every part plays a hit sound, then does what every hit part does.
//
//   Hit_Body    Suffix 2, DamageMult 3: damage, sound, base
//   Hit_Head    Suffix 0, DamageMult 3: damage, sound, base
//   Hit_Normal  sound, base
//
// Body and head parts need a capsule collider on their object and add one when it has none.

#include "ballistics/as_bullet_hiter.h"
#include "ballistics/damage_manager_base.h"

// What body and head parts share; they differ only in their defaults. Abstract: only the two
// variants are placed in scenes.
class DamagingHitPart : public AS_BulletHiter {
public:
    ~DamagingHitPart() override = 0;

    int Suffix = 0;       // dead-body template chosen when this part delivers the killing hit
    float DamageMult = 3; // times the bullet's damage
    // Any of the death handlers; the root object's when not set.
    engine::Ref<DamageManagerBase> damageManage;

    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;

protected:
    explicit DamagingHitPart(int suffix) : Suffix(suffix) {}
    void onWake() override;
    void onStart() override;
};

class Hit_Body : public DamagingHitPart {
public:
    engine::Ref<engine::SceneObject> generalScript; // kept for scenes that set it; not used
    Hit_Body() : DamagingHitPart(2) {}
};

class Hit_Head : public DamagingHitPart {
public:
    Hit_Head() : DamagingHitPart(0) {}
};

class Hit_Normal : public AS_BulletHiter {
public:
    void OnHit(const engine::RayHit& hit, AS_Bullet& bullet) override;
};

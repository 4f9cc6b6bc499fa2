/*
 * Copies a look's handling values onto the nearest Gun above it in the scene tree each time the
 * look is enabled, overwriting what the rifle had and filling its magazine.
 */
#include "rifle/gun_look.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "rifle/gun.h"

#include <algorithm>

void GunLook::onEnable() {
    Gun* gun = nullptr;
    for (engine::SceneObject* o = object().parent(); o && !gun; o = o->parent())
        gun = o->getComponent<Gun>();
    if (!gun) return;
    gun->FireRate = FireRate;
    gun->CooldownTime = CooldownTime;
    gun->KickPower = KickPower;
    gun->ClipSize = ClipSize;
    gun->Clip = ClipSize;
    // An empty list keeps the rifle's own magnifications. Otherwise the index is capped to the new
    // list: index 4 with three entries becomes 2.
    if (!ZoomFOVLists.empty()) {
        gun->ZoomFOVLists = ZoomFOVLists;
        gun->IndexZoom = std::min(gun->IndexZoom, static_cast<int>(ZoomFOVLists.size()) - 1);
    }
    if (!CrosshairZoom.empty()) gun->CrosshairZoom = CrosshairZoom;
}

REGISTER_COMPONENT(GunLook,
                   FIELD(FireRate),
                   FIELD(CooldownTime),
                   FIELD(KickPower),
                   FIELD(ClipSize),
                   FIELD(ZoomFOVLists),
                   FIELD(CrosshairZoom));

/*
 * The holder's current gun wins over the tree search, which also serves a holder whose CurrentGun
 * is null.
 */
#include "rifle/rifle_on.h"

#include "engine/core/scene_object.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"

Gun* rifleOn(engine::SceneObject* carrier) {
    if (!carrier) return nullptr;
    if (auto* holder = carrier->getComponent<GunHanddle>())
        if (Gun* current = holder->CurrentGun.get()) return current;
    return carrier->getComponentInTree<Gun>(true);
}

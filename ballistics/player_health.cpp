/*
 * Health is refilled at start; each hit is then subtracted, shaken and checked for loss, in that
 * order, so a fatal hit shakes the view too.
 */
#include "ballistics/player_health.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "rifle/camera_shake.h"
#include "rifle/gui_script.h"

REGISTER_COMPONENT(PlayerHealth,
                   FIELD(once),
                   FIELD(shaker),
                   MESSAGE(ApplyDamage));

void PlayerHealth::onStart() {
    health = 100;
}

void PlayerHealth::ApplyDamage(int i) {
    health -= static_cast<float>(i);
    // Without a shaker the damage still counts.
    if (shaker)
        if (auto* shake = shaker->getComponent<CameraSHake>()) shake->shake = ShakeSeconds;
    if (health > 0) return;
    GuiScript::reportLoss();
}

/*
 * Overrides the hook that Enemy calls on waking, so DamageManager3 is added instead of
 * DamageManager.
 */
#include "actors/enemy1.h"

#include "ballistics/damage_manager3.h"
#include "engine/core/component_type.h"

REGISTER_COMPONENT(Enemy1,
                   BASE(Enemy));

void Enemy1::requireDeathHandler() {
    if (!getComponent<DamageManager3>()) object().addComponent<DamageManager3>();
}

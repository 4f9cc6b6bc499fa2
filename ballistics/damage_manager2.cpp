/*
 * Registers DamageManager2 on top of DamageManagerBase, adding no fields.
 */
#include "ballistics/damage_manager2.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(DamageManager2,
                   BASE(DamageManagerBase));

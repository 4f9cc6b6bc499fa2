/*
 * Registers DamageManager3 on top of DamageManagerBase, adding no fields.
 */
#include "ballistics/damage_manager3.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(DamageManager3,
                   BASE(DamageManagerBase));

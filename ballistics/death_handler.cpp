/*
 * Registers the abstract DeathHandler as a component without fields.
 */
#include "ballistics/death_handler.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(DeathHandler);

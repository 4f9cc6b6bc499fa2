/*
 * Registers PointerTarget as a component type, listing no fields or messages.
 */
#include "engine/widgets/pointer_target.h"

#include "engine/core/component_type.h"

namespace engine {

REGISTER_COMPONENT(PointerTarget);

} // namespace engine

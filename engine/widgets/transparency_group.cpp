/*
 * Registers the transparency group as a component with its alpha and two pointer flags.
 */
#include "engine/widgets/transparency_group.h"

#include "engine/core/component_type.h"

namespace engine {

REGISTER_COMPONENT(TransparencyGroup,
                   FIELD(alpha),
                   FIELD(interactable),
                   FIELD(blocksPointer));

} // namespace engine

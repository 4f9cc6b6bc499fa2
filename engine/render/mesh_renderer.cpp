/*
 * Registers the mesh renderer component with all six of its material fields, colour and picture
 * included.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(engine::MeshRenderer,
                   FIELD(color),
                   FIELD(picture),
                   FIELD(pictureTile),
                   FIELD(lit),
                   FIELD(transparent),
                   FIELD(castShadows));

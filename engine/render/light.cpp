/*
 * Registers the light component with all eight of its data fields; a new field needs its own entry
 * here.
 */
#include "engine/render/light.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(engine::Light,
                   FIELD(kind),
                   FIELD(color),
                   FIELD(intensity),
                   FIELD(range),
                   FIELD(spotAngle),
                   FIELD(castShadows),
                   FIELD(shadowStrength),
                   FIELD(shadowDistance));

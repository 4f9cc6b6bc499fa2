/*
 * Registers the scene look component with all ten of its sky, ambient and fog fields; one added to
 * the class needs an entry here too.
 */
#include "engine/render/render_settings.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(engine::RenderSettings,
                   FIELD(skyTop),
                   FIELD(skyHorizon),
                   FIELD(skyBottom),
                   FIELD(ambientColor),
                   FIELD(ambientIntensity),
                   FIELD(fogMode),
                   FIELD(fogColor),
                   FIELD(fogStart),
                   FIELD(fogEnd),
                   FIELD(fogDensity));

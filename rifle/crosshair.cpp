/*
 * Passes its picture to the shared crosshair drawing on each overlay pass.
 */
#include "rifle/crosshair.h"

#include "engine/core/component_type.h"
#include "rifle/overlay_pictures.h"

REGISTER_COMPONENT(Crosshair,
                   FIELD(CrosshairImg));

void Crosshair::onOverlay() {
    rifle_overlay::drawCrosshair(engine(), CrosshairImg);
}

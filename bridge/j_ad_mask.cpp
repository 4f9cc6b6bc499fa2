/*
 * Hides the referenced object at start and on request; an unset reference does nothing.
 */
#include "bridge/j_ad_mask.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

void JADMask::onStart() {
    Show();
}

void JADMask::Show() {
    if (engine::SceneObject* view = View.get()) view->setActive(false);
}

REGISTER_COMPONENT(JADMask, FIELD(View));

/*
 * Switches the lid object to match the state: 0 shows it, 1 hides it, and other values leave it as
 * it was.
 */
#include "ui/gird_item.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

void GirdItem::UpdateState(int newState) {
    state = newState;
    if (state != 0 && state != 1) return;
    if (engine::SceneObject* lid = box.get()) lid->setActive(state == 0);
}

REGISTER_COMPONENT(GirdItem,
                   FIELD(id),
                   FIELD(state),
                   FIELD(box));

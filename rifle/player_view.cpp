/*
 * Aims at the target's position in onStart alone; without a target the rotation stays unchanged.
 */
#include "rifle/player_view.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

REGISTER_COMPONENT(PlayerView,
                   FIELD(Target));

void PlayerView::onStart() {
    if (const engine::SceneObject* target = Target.get()) transform().lookAt(target->transform().position());
}

/*
 * At start, fills an unset LootAtObject with the topmost ancestor, which is the object itself when
 * it has no parent.
 */
#include "ballistics/as_ragdoll_replace.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"

REGISTER_COMPONENT(AS_RagdollReplace,
                   FIELD(LootAtObject));

void AS_RagdollReplace::onStart() {
    if (LootAtObject) return;
    engine::SceneObject* root = &object();
    while (root->parent())
        root = root->parent();
    LootAtObject = root;
}

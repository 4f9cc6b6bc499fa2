/*
 * Polls the group every frame; success stays up if the group comes back, and an unset group never
 * raises it.
 */
#include "actors/level_characters.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"

REGISTER_COMPONENT(LevelCharacters, FIELD(characters));

void LevelCharacters::onStart() {
    engine().time().setScale(1);
    success = false;
}

void LevelCharacters::onFrame() {
    if (const engine::SceneObject* group = characters.get(); group && !group->activeInHierarchy())
        success = true;
}

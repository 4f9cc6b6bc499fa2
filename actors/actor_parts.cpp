/*
 * Looks the part up afresh on each call and tests both object and part, so callers can pass
 * `Ref::get()` results unchecked.
 */
#include "actors/actor_parts.h"

#include "actors/bezier_mover.h"
#include "engine/anim/animation.h"
#include "engine/core/scene_object.h"

BezierMover* moverOn(engine::SceneObject* object) {
    return object ? object->getComponent<BezierMover>() : nullptr;
}

void playOn(engine::SceneObject* object, std::string_view state) {
    if (auto* animation = object ? object->getComponent<engine::Animation>() : nullptr)
        animation->play(state);
}

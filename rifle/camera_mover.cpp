/*
 * Hides the player's side at the start, then flies the camera in until it can be switched off.
 * Each frame aims, moves and measures in that order, so the hand-over depends on the position just
 * reached.
 */
#include "rifle/camera_mover.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"

#include <initializer_list>

REGISTER_COMPONENT(CameraMover,
                   FIELD(cameraa),
                   FIELD(target),
                   FIELD(player),
                   FIELD(playergun),
                   FIELD(canvas1),
                   FIELD(canvas2),
                   FIELD(speed),
                   FIELD(distance));

namespace {
void show(std::initializer_list<engine::SceneObject*> objects, bool shown) {
    for (engine::SceneObject* o : objects)
        if (o) o->setActive(shown);
}
} // namespace

void CameraMover::onStart() {
    // Replaces any speed the scene has set.
    speed = 12;
    show({player.get(), playergun.get(), canvas1.get(), canvas2.get()}, false);
}

void CameraMover::onFrame() {
    engine::SceneObject* camera = cameraa.get();
    const engine::SceneObject* arrival = player.get();
    // Without a camera or a player there is no flight and no hand-over, so whatever the start hid
    // stays hidden.
    if (!camera || !arrival) return;
    if (const engine::SceneObject* looked = target.get())
        camera->transform().lookAt(looked->transform().position());
    const engine::Vec3 goal = arrival->transform().position();
    // At speed 12, a frame of 0.02 seconds moves at most 0.24 units.
    camera->transform().setPosition(
        engine::math::moveTowards(transform().position(), goal, speed * engine().time().delta()));
    distance = glm::length(camera->transform().position() - goal);
    if (distance >= 1) return;
    show({canvas1.get(), canvas2.get(), player.get(), playergun.get()}, true);
    camera->setActive(false);
}

/*
 * A repeating timer drops randomly placed and turned copies until the limit is reached, then
 * cancels itself.
 */
#include "app/demo/crate_spawner.h"

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"

REGISTER_COMPONENT(CrateSpawner,
                   FIELD(spawns),
                   FIELD(firstDelay),
                   FIELD(interval),
                   FIELD(radius),
                   FIELD(lifetime),
                   FIELD(limit),
                   FIELD(made));

void CrateSpawner::onStart() {
    scheduleRepeating("spawn", firstDelay, interval, [this] { spawn(); });
}

void CrateSpawner::spawn() {
    // With a limit of 20, the copies are Copy0 to Copy19 and the next call stops the timer.
    if (made >= limit) {
        cancelScheduled("spawn");
        return;
    }
    engine::Engine& e = engine();
    engine::Vec3 offset = e.random().insideUnitSphere() * radius;
    offset.y = 0;
    engine::SceneObject* copy =
        e.scenes().instantiate(spawns, transform().position() + offset, e.random().rotationUniform());
    // A failed copy is not counted, so a later tick tries again.
    if (!copy) return;
    copy->setName("Copy" + std::to_string(made++));
    e.destroy(*copy, lifetime);
}

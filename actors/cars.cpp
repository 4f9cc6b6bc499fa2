/*
 * Stops a car at its marker and drives it on while an escape flag is up. The frame step reapplies
 * speed and enabling, so with `Level02Walk` set a stop lasts only until this component's next
 * frame.
 */
#include "actors/cars.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/component_type.h"
#include "engine/physics/collider.h"
#include "rifle/mission_escapes.h"

REGISTER_COMPONENT(cars, FIELD(vehicel), FIELD(bitch));

namespace {
constexpr float EscapeSpeed = 10; // world units per second
} // namespace

void cars::onStart() {
    // The flag is static and would otherwise keep its value from an earlier car or scene.
    walkBitch = false;
}

void cars::onFrame() {
    if (!MissionEscapes::Level02Walk) return;
    if (BezierMover* mover = moverOn(vehicel.get())) {
        mover->setEnabled(true);
        mover->speed = EscapeSpeed;
    }
}

void cars::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("stopper")) return;
    if (BezierMover* mover = moverOn(vehicel.get())) {
        mover->speed = 0;
        mover->setEnabled(false);
    }
    walkBitch = true;
    if (engine::SceneObject* passenger = bitch.get()) passenger->setActive(true);
}

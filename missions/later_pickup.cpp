/*
 * Sets the car going, then on every frame tries the pick-up before it applies the shot speeds. The
 * speeds are applied again each frame while Gun::shot is up, so no memory of the shot is needed.
 * Trigger contacts work outside that check, halting or hiding the car on entry.
 */
#include "missions/later_pickup.h"

#include "engine/core/component_type.h"
#include "engine/physics/collider.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(LaterPickup,
                   FIELD(car),
                   FIELD(target),
                   FIELD(dummy),
                   FIELD(carpoint),
                   FIELD(distance),
                   FIELD(once));
REGISTER_COMPONENT(Level14Second, BASE(LaterPickup));
REGISTER_COMPONENT(Level14Third, BASE(LaterPickup));

LaterPickup::~LaterPickup() = default;

void LaterPickup::begin() {
    startCar();
}

void LaterPickup::step() {
    pickUp(distance, PickUpWithin);
    if (Gun::shot) hurry(TargetShotSpeed, nullptr, CarShotSpeed);
}

void LaterPickup::onTriggerEnter(engine::Collider& other) {
    if (other.object().compareTag("stop"))
        stopCar();
    else if (other.object().compareTag("over"))
        mission_script::show(car.get(), false);
}

void LaterPickup::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeople(out);
}

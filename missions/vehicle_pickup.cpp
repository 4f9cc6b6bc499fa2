/*
 * Runs the car and its passenger through drive, stop and pickup by switching the car's path
 * follower off and on and swapping the walking man for the seated one.
 */
#include "missions/vehicle_pickup.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/scene_object.h"
#include "missions/script_parts.h"

using namespace mission_script;

void VehiclePickup::startCar() {
    setPathSpeed(car.get(), CarSpeed);
}

void VehiclePickup::stopCar() {
    // Halting by disabling the follower leaves its speed alone, so a pace set by hurry during the
    // stop applies once pickUp enables it again.
    if (BezierMover* mover = moverOn(car.get())) mover->setEnabled(false);
    show(target.get(), true);
    stage(target.get(), "walk", WalkSpeed);
}

void VehiclePickup::pickUp(float& distance, float threshold) {
    engine::SceneObject* man = target.get();
    // Only the man on foot gets in: hidden before the stop, he is not on his way yet.
    if (!measure(man, carpoint.get(), distance) || once || !alive(man) || distance >= threshold) return;
    // Latches the pickup: later calls still refresh the distance but return before changing
    // anything.
    once = true;
    show(man, false);
    show(dummy.get(), true);
    if (BezierMover* mover = moverOn(car.get())) mover->setEnabled(true);
}

void VehiclePickup::hurry(float targetSpeed, const char* targetClip, float carSpeed) {
    engine::SceneObject* man = target.get();
    if (alive(man)) {
        setPathSpeed(man, targetSpeed);
        if (targetClip) playOn(man, targetClip);
    }
    setPathSpeed(car.get(), carSpeed);
}

void VehiclePickup::appendPeople(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(target.get(), out);
    appendPeopleIn(car.get(), out);
}

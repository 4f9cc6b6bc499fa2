/*
 * Runs the pick-up, the flight after the shot and the escape test in that order at each check,
 * while trigger events stop the car or end the level in between. The pick-up and the escape keep
 * separate distances, so neither overwrites the other's last value.
 */
#include "missions/level14_first.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(Level14First,
                   BASE(EscapeScript),
                   FIELD(car),
                   FIELD(target),
                   FIELD(dummy),
                   FIELD(carpoint),
                   FIELD(endpoint),
                   FIELD(once),
                   FIELD(distanceover),
                   FIELD(timerdelay));

using namespace mission_script;

void Level14First::begin() {
    startCar();
}

void Level14First::step() {
    pickUp(distance, PickUpWithin);
    // Applied again at every check once the shot flag is up, after the pick-up has had its turn.
    if (Gun::shot) hurry(ShotSpeed, "run", ShotSpeed);
    if (measure(car.get(), endpoint.get(), distanceover) &&
        getsAway(car.get(), distanceover < EscapeDistance))
        escapeAndReport();
    winAt(WinScore);
}

void Level14First::onTriggerEnter(engine::Collider& other) {
    if (other.object().compareTag("stop")) {
        stopCar();
    } else if (other.object().compareTag("over")) {
        // This path calls LevelFailed directly and does not pass through getsAway, so it needs no
        // distance.
        engine().log().info("over");
        show(car.get(), false);
        LevelFailed();
    }
}

void Level14First::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeople(out);
}

/*
 * Lets a car drive off a short while after the first shot and raises the loss flag when this
 * object comes close to the destination.
 */
#include "missions/car_run.h"

#include "engine/core/component_type.h"
#include "missions/script_parts.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(CarRun,
                   FIELD(car),
                   FIELD(delay),
                   FIELD(destination),
                   FIELD(distance));
REGISTER_COMPONENT(Level4, BASE(CarRun));
REGISTER_COMPONENT(Level7a, BASE(CarRun));

const CarRunRow Level4::Row{3, 10};
const CarRunRow Level7a::Row{2.5f, std::nullopt};

using namespace mission_script;

CarRun::~CarRun() = default;

void CarRun::begin() {
    delay = StartDelay;
}

void CarRun::step() {
    // Without a score in the row, as for Level7a, no win is checked here.
    if (row_.winScore) winAt(*row_.winScore);
    if (Gun::shot) {
        countDownAfterShot(delay);
        if (delay <= 0) setPathSpeed(car.get(), row_.driveSpeed);
    }
    // When measure() returns false, distance is not looked at.
    if (measure(destination.get(), &object(), distance) && distance < EscapeDistance)
        GuiScript::failed = true;
}

void CarRun::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(car.get(), out);
}

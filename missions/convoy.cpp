/*
 * Speeds three cars up after the first shot and, if the row judges, checks for an escape and for
 * the winning score. The distance is taken from car1 alone, though an escape hides all three.
 */
#include "missions/convoy.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "missions/script_parts.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"

#include <array>

REGISTER_COMPONENT(Convoy,
                   FIELD(car1),
                   FIELD(car2),
                   FIELD(car3),
                   FIELD(Destinaton),
                   FIELD(Distance));
REGISTER_COMPONENT(Level10, BASE(Convoy));
REGISTER_COMPONENT(Level20, BASE(Convoy));

using namespace mission_script;

Convoy::~Convoy() = default;

void Convoy::step() {
    // Done before the test of `judges`, so Distance is measured for Level10 too.
    const bool measured = measure(car1.get(), Destinaton.get(), Distance);
    const std::array<engine::SceneObject*, 3> cars{car1.get(), car2.get(), car3.get()};
    // The speed is set again on every frame after the shot.
    if (Gun::shot)
        for (engine::SceneObject* car : cars)
            setPathSpeed(car, ShotSpeed);
    if (!row_.judges) return;
    // A distance of exactly 5 is no escape yet.
    if (measured && Distance < EscapeDistance) {
        // Once: the cars stay hidden where they vanished, and the flag stays up.
        if (alive(car1.get())) engine().log().info("over");
        for (engine::SceneObject* car : cars)
            show(car, false);
        GuiScript::failed = true;
    }
    winAt(WinScore);
}

void Convoy::appendTargets(std::vector<engine::SceneObject*>& out) const {
    for (const auto* car : {&car1, &car2, &car3})
        appendPeopleIn(car->get(), out);
}

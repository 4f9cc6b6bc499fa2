#include "missions/level12.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(Level12,
                   BASE(EscapeScript),
                   FIELD(Dummy),
                   FIELD(Target),
                   FIELD(car),
                   FIELD(destination),
                   FIELD(timerdelay));

using namespace mission_script;

void Level12::step() {
    engine::SceneObject* runner = Target.get();
    // A failed measurement makes near false, so an old distance cannot count as an escape.
    const bool near = measure(destination.get(), &object(), distance) && distance <= EscapeDistance;
    if (Gun::shot) {
        if (alive(runner))
            stage(runner, "run", Speed);
        else
            engine().log().info("over");
    }
    // Whoever of the two is shown is the one getting away.
    if (getsAway(alive(runner) ? runner : Dummy.get(), near)) {
        escapeAndReport();
        show(runner, false);
    }
    winAt(WinScore);
}

void Level12::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("stop")) return;
    // The swap below goes ahead even when moverOn finds no path follower.
    if (BezierMover* mover = moverOn(car.get())) mover->setEnabled(false);
    show(Dummy.get(), false);
    show(Target.get(), true);
    stage(Target.get(), "walk", Speed);
}

void Level12::appendTargets(std::vector<engine::SceneObject*>& out) const {
    // Both bodies are offered because either may be the visible one, depending on whether the stop
    // has been reached.
    appendPeopleIn(Target.get(), out);
    appendPeopleIn(Dummy.get(), out);
}

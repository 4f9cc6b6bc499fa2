/*
 * Stages the girl's walk and run in periodic checks and sends both ways of escaping through
 * getAway.
 */
#include "missions/level02_walk.h"

#include "engine/core/component_type.h"
#include "engine/physics/collider.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(Level02Walk,
                   BASE(EscapeScript),
                   FIELD(Girl),
                   FIELD(timerdelay),
                   FIELD(car),
                   FIELD(Target));

using namespace mission_script;

void Level02Walk::step() {
    if (escaped()) return;
    engine::SceneObject* girl = Girl.get();
    // measure has to come first, as it fills distance; if it fails, near is false and an old
    // distance is not used.
    const bool near = measure(Target.get(), &object(), distance) && distance <= EscapeDistance;
    if (!Gun::shot) {
        stage(girl, "walk", WalkSpeed);
    } else {
        countDownAfterShot(timerdelay);
        if (timerdelay <= 0) stage(girl, "run", RunSpeed);
    }
    if (getsAway(girl, near)) getAway();
    // Still reached in the check in which she gets away; later ones return at the top.
    winAt(WinScore);
}

void Level02Walk::onTriggerEnter(engine::Collider& other) {
    if (other.object().compareTag("stopper")) getAway();
}

void Level02Walk::getAway() {
    escapeAndReport();
    show(Girl.get(), false);
}

void Level02Walk::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(Girl.get(), out);
}

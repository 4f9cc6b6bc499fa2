/*
 * Sets the opening animations once, then lets the shot flag turn both figures to running at each
 * check. Win, escape and wrong-victim tests follow in that order, and the last depends on the
 * escape branch having hidden the target first.
 */
#include "missions/level3.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/component_type.h"
#include "missions/script_parts.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(Level3,
                   BASE(EscapeScript),
                   FIELD(target),
                   FIELD(crowd1),
                   FIELD(there),
                   FIELD(timerdelay));

using namespace mission_script;

void Level3::begin() {
    playOn(crowd1.get(), "idle");
    playOn(target.get(), "walk");
}

void Level3::step() {
    engine::SceneObject* walker = target.get();
    const bool near = measure(there.get(), &object(), distance) && distance <= EscapeDistance;
    if (Gun::shot) {
        if (BezierMover* crowd = moverOn(crowd1.get())) crowd->setEnabled(true);
        stage(crowd1.get(), "run", RunSpeed);
        stage(walker, "run", RunSpeed);
    }
    winAt(WinScore);
    if (getsAway(walker, near)) {
        escapeAndReport();
        show(walker, false);
    }
    // A hidden or dead walker does not count as alive, so neither his escape nor his own death
    // raises the flag here.
    if (alive(walker) && General::score >= 1) GuiScript::failed = true;
}

void Level3::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(target.get(), out);
}

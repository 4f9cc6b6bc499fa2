/*
 * Measures the rider first, then handles the delayed speed-up, the escape and the win from that
 * one reading.
 */
#include "missions/level9a.h"

#include "engine/core/component_type.h"
#include "engine/physics/rigid_body.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(Level9a,
                   BASE(EscapeScript),
                   FIELD(bike),
                   FIELD(target),
                   FIELD(destination),
                   FIELD(timerdelay));

using namespace mission_script;

void Level9a::step() {
    engine::SceneObject* rider = target.get();
    const bool near = measure(rider, destination.get(), distance) && distance < EscapeDistance;
    if (Gun::shot) {
        // The countdown goes on whether or not the rider lives; his being alive only gates the
        // speed-up.
        countDownAfterShot(timerdelay);
        if (alive(rider) && timerdelay <= 0) setPathSpeed(bike.get(), FleeSpeed);
    }
    if (getsAway(rider, near)) {
        escapeAndReport();
        show(rider, false);
        // Only the rider is hidden, so the bike stays in the scene; a missing bike or body is
        // simply skipped.
        if (engine::SceneObject* frame = bike.get())
            if (auto* body = frame->getComponent<engine::RigidBody>()) body->mass = EscapedBikeMass;
    }
    winAt(WinScore);
}

void Level9a::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(target.get(), out);
}

/*
 * Drives one runner from his start clip to a change of pace after the first shot, then to his
 * getaway or a win by score. The row supplies the clips, speeds and winning score, so the scripts
 * share this one sequence.
 */
#include "missions/person_run.h"

#include "actors/actor_parts.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "missions/script_parts.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(PersonRun,
                   BASE(EscapeScript),
                   FIELD(person1),
                   FIELD(destination),
                   FIELD(delay),
                   FIELD(timerdelay));
REGISTER_COMPONENT(Level6, BASE(PersonRun), FIELD(zoom));
REGISTER_COMPONENT(Level8, BASE(PersonRun));

using namespace mission_script;

PersonRun::~PersonRun() = default;

void PersonRun::begin() {
    playOn(person1.get(), row_.startClip);
}

void PersonRun::step() {
    engine::SceneObject* runner = person1.get();
    // With no destination the measure fails, so a distance left from an earlier step can't count
    // as near.
    const bool near = measure(destination.get(), &object(), distance) && distance < EscapeDistance;
    if (Gun::shot) {
        countDownAfterShot(delay);
        // Once used up, the delay stays at or below 0, so every later step with the shot flag up
        // sets the pace again.
        if (delay <= 0) {
            if (row_.shotClip) playOn(runner, row_.shotClip);
            setPathSpeed(runner, row_.shotSpeed);
        }
    }
    if (getsAway(runner, near)) {
        if (row_.logsOver) engine().log().info("over");
        escapeAndReport();
    }
    winAt(row_.winScore);
}

void PersonRun::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(person1.get(), out);
}

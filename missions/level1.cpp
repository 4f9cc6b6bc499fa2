/*
 * Each check tests the escape before the win, both on the same walker.
 */
#include "missions/level1.h"

#include "engine/core/component_type.h"
#include "missions/script_parts.h"

REGISTER_COMPONENT(Level1,
                   BASE(EscapeScript),
                   FIELD(target),
                   FIELD(destination),
                   FIELD(timerdelay));

using namespace mission_script;

void Level1::step() {
    engine::SceneObject* walker = target.get();
    // The short circuit means distance is judged only after measure succeeds; at exactly 2 units
    // the walker has not yet escaped.
    if (measure(walker, destination.get(), distance) && getsAway(walker, distance < EscapeDistance)) {
        escapeAndReport();
        show(walker, false);
    }
    winAt(WinScore);
}

void Level1::appendTargets(std::vector<engine::SceneObject*>& out) const {
    appendPeopleIn(target.get(), out);
}

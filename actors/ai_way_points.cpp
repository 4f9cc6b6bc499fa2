/*
 * Settles the travel order in place, once, for start and readers alike.
 */
#include "actors/ai_way_points.h"

#include "engine/core/component_type.h"

#include <algorithm>

REGISTER_COMPONENT(AIWayPoints, FIELD(waypoints), FIELD(check));

const std::vector<engine::Ref<engine::SceneObject>>& AIWayPoints::route() {
    if (!settled_) {
        // Set even when `check` is false, so a later change to `check` has no effect.
        settled_ = true;
        if (check) std::reverse(waypoints.begin(), waypoints.end());
    }
    return waypoints;
}

void AIWayPoints::onStart() {
    route();
}

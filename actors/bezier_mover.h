#pragma once
// Follows the closed path of an AIWayPoints list at `speed`, facing along it. Between two
// waypoints the path is a cubic curve whose handles, `tangentLengths` long, point along the
// bisector of the corners on either side, so the loop turns smoothly through every waypoint.
//
// Each frame the next point is found by bisecting the path parameter between `time` and
// `time` + 1 for the point about speed × frame time away from where the object stands, so the
// object covers that distance in a straight line (at most one segment a frame). Scripts change
// `speed`, and enable or disable the mover, at any time; disabled, it keeps `time` and goes on
// from there when enabled again.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class BezierMover : public engine::Component {
public:
    engine::Ref<engine::SceneObject> waypointscontainer; // carries the AIWayPoints to follow
    float tangentLengths = 1;                            // length of the curve handles, world units
    float speed = 1;                                     // along the path, world units per second; 0 stops
    // Path parameter: the whole part is the index of the segment's first waypoint, the fraction
    // the way along that segment. Kept below the waypoint count (a lap on is the same point), so
    // its precision does not wear away over a long mission.
    float time = 0;

    // The per-frame step: on by about speed × frame time, facing along the path. Without a
    // usable path (fewer than two waypoints, or one of them gone) the object stays as it is.
    void Move();
    // The path's point at parameter `t`; false, and `point` untouched, without a usable path.
    bool pointAt(float t, engine::Vec3& point) const;

private:
    void onFrame() override;
};

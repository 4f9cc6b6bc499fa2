#include "actors/bezier_mover.h"

#include "actors/ai_way_points.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"

#include <cmath>
#include <vector>

REGISTER_COMPONENT(BezierMover, FIELD(waypointscontainer), FIELD(tangentLengths), FIELD(speed), FIELD(time));

namespace {

using engine::Vec3;
using Waypoints = std::vector<engine::Ref<engine::SceneObject>>;

// The interval of 1 halved 14 times is the first width of 0.0001 or less. Counting the halvings
// rather than testing the width also ends the search where a float could not narrow it further.
constexpr int Halvings = 14;
constexpr float FacingLookAhead = 0.001f; // path parameter ahead of the object it faces

// The waypoints of a path that can be followed: two or more, none of them gone.
const Waypoints* usable(const engine::Ref<engine::SceneObject>& container) {
    const engine::SceneObject* holder = container.get();
    AIWayPoints* list = holder ? holder->getComponent<AIWayPoints>() : nullptr;
    if (!list) return nullptr;
    const Waypoints& points = list->route();
    if (points.size() < 2) return nullptr;
    for (const auto& p : points)
        if (!p) return nullptr;
    return &points;
}

Vec3 corner(const Waypoints& points, long index) {
    const auto n = static_cast<long>(points.size());
    const long wrapped = ((index % n) + n) % n;
    return points[static_cast<std::size_t>(wrapped)]->transform().position();
}

// The handle direction at `at`: along the bisector of the way on and the way back. Coincident
// waypoints give no direction, and no handle, rather than a NaN.
Vec3 tangent(Vec3 before, Vec3 at, Vec3 after) {
    using engine::math::normalizedOrZero;
    return normalizedOrZero(normalizedOrZero(after - at) - normalizedOrZero(before - at));
}

Vec3 curvePoint(const Waypoints& points, float handles, float t) {
    const float whole = std::floor(t);
    const auto i = static_cast<long>(whole);
    const Vec3 p0 = corner(points, i), p1 = corner(points, i + 1);
    const Vec3 c0 = p0 + tangent(corner(points, i - 1), p0, p1) * handles;
    const Vec3 c1 = p1 - tangent(p0, p1, corner(points, i + 2)) * handles;
    const float u = engine::math::clamp01(t - whole);
    const float v = 1 - u;
    return p0 * (v * v * v) + c0 * (3 * u * v * v) + c1 * (3 * u * u * v) + p1 * (u * u * u);
}

} // namespace

void BezierMover::onFrame() {
    Move();
}

bool BezierMover::pointAt(float t, Vec3& point) const {
    const Waypoints* points = usable(waypointscontainer);
    if (!points) return false;
    point = curvePoint(*points, tangentLengths, t);
    return true;
}

void BezierMover::Move() {
    const Waypoints* points = usable(waypointscontainer);
    if (!points) return;
    engine::Transform& own = transform();
    const float step = speed * engine().time().delta();
    // No step, no search: the bisection's last middle would creep on by a fraction each frame.
    if (step != 0 && std::isfinite(step)) {
        const Vec3 here = own.position();
        const float reach = step * step;
        float low = time, high = time + 1;
        for (int k = 0; k < Halvings; ++k) {
            const float middle = low + (high - low) * 0.5f;
            const Vec3 d = curvePoint(*points, tangentLengths, middle) - here;
            if (engine::math::dot(d, d) > reach)
                high = middle;
            else
                low = middle;
        }
        time = low + (high - low) * 0.5f;
    }
    // One lap on is the same point; the remainder is exact, so the object does not jump.
    const auto lap = static_cast<float>(points->size());
    if (time >= lap) time = std::fmod(time, lap);
    const Vec3 at = curvePoint(*points, tangentLengths, time);
    const Vec3 ahead = curvePoint(*points, tangentLengths, time + FacingLookAhead);
    own.setPosition(at);
    if (ahead != at) own.setRotation(engine::math::lookRotation(ahead - at));
}

#include "actors/bezier_mover.h"

#include "actors/ai_way_points.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"

#include <cmath>
#include <limits>
#include <vector>

REGISTER_COMPONENT(BezierMover, FIELD(waypointscontainer), FIELD(tangentLengths), FIELD(speed), FIELD(time));

namespace {

using engine::Vec3;
using Waypoints = std::vector<engine::Ref<engine::SceneObject>>;

// The interval of 1 halved 14 times is the first width of 0.0001 or less. Counting the halvings
// rather than testing the width also ends the search where a float could not narrow it further.
constexpr int Halvings = 14;
static_assert(Halvings % 2 == 0, "the search halves twice a round");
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

// floor(t) for the path parameter, which stays far inside a long's range.
long wholePart(float t) {
    const auto i = static_cast<long>(t);
    return static_cast<float>(i) > t ? i - 1 : i;
}

// One segment of the path: from p0 to p1 with the handles' ends c0 and c1.
struct Segment {
    long index = 0;
    Vec3 p0, c0, c1, p1;
};

// Segments i and i + 1, which share the waypoint between them and its handle direction. A
// handle points along the bisector of the way on and the way back, normalised(way on) −
// normalised(way back) = normalised(way on) + normalised(way in); coincident waypoints give no
// direction, and no handle, rather than a NaN.
void segmentPair(const Waypoints& points, float handles, long i, Segment& first, Segment& second) {
    using engine::math::normalizedOrZero;
    Vec3 p[5];
    for (long k = 0; k < 5; ++k)
        p[k] = corner(points, i - 1 + k);
    Vec3 way[4]; // way[k]: the direction from p[k] to p[k + 1]
    for (int k = 0; k < 4; ++k)
        way[k] = normalizedOrZero(p[k + 1] - p[k]);
    Vec3 handle[3]; // at p[1], p[2], p[3]
    for (int k = 0; k < 3; ++k)
        handle[k] = normalizedOrZero(way[k + 1] + way[k]) * handles;
    first = {i, p[1], p[1] + handle[0], p[2] - handle[1], p[2]};
    second = {i + 1, p[2], p[2] + handle[1], p[3] - handle[2], p[3]};
}

// The point `u` of the way along a segment, in the Bernstein form, spelled out in floats and
// summed in pairs: a step's search waits on one of these after another. `u` is within 0..1
// already (a parameter less its whole part, or an offset within the segment): no clamp.
Vec3 blend(const Segment& s, float u) {
    const float v = 1 - u;
    const float w0 = v * v * v, w1 = 3 * u * v * v, w2 = 3 * u * u * v, w3 = u * u * u;
    return {(s.p0.x * w0 + s.c0.x * w1) + (s.c1.x * w2 + s.p1.x * w3),
            (s.p0.y * w0 + s.c0.y * w1) + (s.c1.y * w2 + s.p1.y * w3),
            (s.p0.z * w0 + s.c0.z * w1) + (s.c1.z * w2 + s.p1.z * w3)};
}

// The segments of one path for the length of a step, each made once: a step's search spans two.
class Curve {
public:
    Curve(const Waypoints& points, float handles) : points_(points), handles_(handles) {}

    // Neighbouring segments take different slots, so the last two asked for stay; a missing one
    // is made with the one after it.
    const Segment& segmentAt(long i) {
        Segment& s = slots_[i & 1];
        if (s.index != i) segmentPair(points_, handles_, i, s, slots_[(i + 1) & 1]);
        return s;
    }
    Vec3 at(float t) {
        const long i = wholePart(t);
        return blend(segmentAt(i), t - static_cast<float>(i));
    }

private:
    static constexpr long None = std::numeric_limits<long>::min(); // no segment index is this
    const Waypoints& points_;
    float handles_;
    Segment slots_[2] = {{None, {}, {}, {}, {}}, {None, {}, {}, {}, {}}};
};

} // namespace

void BezierMover::onFrame() {
    Move();
}

bool BezierMover::pointAt(float t, Vec3& point) const {
    const Waypoints* points = usable(waypointscontainer);
    if (!points) return false;
    point = Curve(*points, tangentLengths).at(t);
    return true;
}

void BezierMover::Move() {
    const Waypoints* points = usable(waypointscontainer);
    if (!points) return;
    engine::Transform& own = transform();
    Curve curve(*points, tangentLengths);
    const float step = speed * engine().time().delta();
    // No step, no search: the bisection's last middle would creep on by a fraction each frame.
    if (step != 0 && std::isfinite(step)) {
        const Vec3 here = own.position();
        const float reach = step * step;
        // The search runs over the offset from `time`, 0 to 1, in the two segments it spans:
        // the offsets are exact binary fractions, and the way along a segment is found without
        // rounding to a whole index at every point.
        const long first = wholePart(time);
        const Segment& from = curve.segmentAt(first);
        const Segment& next = curve.segmentAt(first + 1);
        const float start = time - static_cast<float>(first);
        auto beyondReach = [&](float offset) {
            const float u = start + offset;
            const bool inNext = u >= 1;
            const Vec3 d = blend(inNext ? next : from, inNext ? u - 1 : u) - here;
            return d.x * d.x + d.y * d.y + d.z * d.z > reach;
        };
        // Two halvings a round: the middle and both possible next middles are looked at together,
        // then the one the first halving picks decides the second. The same points and choices
        // as one halving at a time, with half the wait of one look on the one before.
        float low = 0, high = 1;
        for (int k = 0; k < Halvings; k += 2) {
            const float middle = (low + high) * 0.5f;
            const float lower = (low + middle) * 0.5f, upper = (middle + high) * 0.5f;
            const bool farMiddle = beyondReach(middle), farLower = beyondReach(lower),
                       farUpper = beyondReach(upper);
            const float halfLow = farMiddle ? low : middle, halfHigh = farMiddle ? middle : high;
            const float quarter = farMiddle ? lower : upper;
            const bool farQuarter = farMiddle ? farLower : farUpper;
            low = farQuarter ? halfLow : quarter;
            high = farQuarter ? quarter : halfHigh;
        }
        time = static_cast<float>(first) + (start + (low + high) * 0.5f);
    }
    // One lap on is the same point; the remainder is exact, so the object does not jump.
    const auto lap = static_cast<float>(points->size());
    if (time >= lap) time = std::fmod(time, lap);
    const Vec3 at = curve.at(time);
    const Vec3 ahead = curve.at(time + FacingLookAhead);
    if (ahead != at)
        own.setPositionAndRotation(at, engine::math::lookRotation(ahead - at));
    else
        own.setPosition(at);
}

/*
 * Moves an object by mirroring an agent that the navigation crowd simulates. Enabling joins the
 * crowd and disabling leaves it; in between, setDestination() snaps the target to the mesh and
 * hands it to the crowd, and follow() copies the simulated position back and decides on arrival.
 * hasPath_ means a destination is still pursued, arrived_ that the last one was reached, and
 * stopped_ holds the agent without forgetting its destination. crowdIndex_ is negative while the
 * agent is not in the crowd, so the public calls check it before they touch the crowd. Speed sent
 * to the crowd may be capped by brake_, which slows the agent ahead of its stopping distance.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/engine.h"
#include "engine/nav/internal/nav_crowd.h"
#include "engine/nav/navigation.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(engine::NavAgent,
                   FIELD(speed),
                   FIELD(acceleration),
                   FIELD(angularSpeed),
                   FIELD(stoppingDistance),
                   FIELD(radius),
                   FIELD(height));

namespace engine {

namespace {

constexpr float ArrivalTolerance = 0.1f; // world units that count as there when stoppingDistance is 0
constexpr float TurningSpeed = 0.1f;     // world units per second below which the heading is kept
constexpr float SameSpot = 1e-3f;        // world units: a destination asked for again

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The agent's way to the end of its path, when the crowd's next corners reach it.
std::optional<float> distanceToEnd(const dtCrowdAgent& a) {
    if (a.corridor.getLastPoly() != a.targetRef) return std::nullopt; // still a partial path
    // The corridor drops corners the agent has practically reached, so none left means it is at
    // the end.
    if (a.ncorners == 0) return 0.0f;
    // The crowd keeps just the next few corners. Unless the last one is the path's end, their sum
    // would be too short and could pass for arrival.
    if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
    float left = 0;
    const float* at = a.npos;
    for (int i = 0; i < a.ncorners; ++i) {
        left += dtVdist(at, &a.cornerVerts[i * 3]);
        at = &a.cornerVerts[i * 3];
    }
    return left;
}

} // namespace

Navigation* NavAgent::navigation() const {
    return engine().module<Navigation>();
}

void NavAgent::onEnable() {
    Navigation::of(engine()).join(*this);
}

void NavAgent::onDisable() {
    if (Navigation* nav = navigation()) nav->leave(*this);
    hasPath_ = false;
    arrived_ = false;
}

// ---- moving ----

bool NavAgent::setDestination(Vec3 target) {
    Navigation* nav = navigation();
    // Tested before crowdIndex_, so a disabled agent is reported as disabled and not as standing
    // too far from the mesh.
    if (!isLive()) {
        warnCannotMove("it is disabled or its object is inactive");
        return false;
    }
    if (!nav || crowdIndex_ < 0) {
        warnCannotMove(nav && nav->hasMesh() ? "it stands too far from the navigation mesh"
                                             : "the scene has no navigation mesh");
        return false;
    }
    if (!finite(target)) {
        engine().log().fail("NavAgent on '{}': setDestination needs a finite point", object().name());
        return false;
    }
    std::optional<NavSpot> spot = nav->mesh()->nearest(target, Navigation::SnapDistance);
    if (!spot) return false;
    // Asking for the same point while under way changes nothing, so a caller may repeat it every
    // frame without the path being planned anew. After arrival hasPath_ is false and the same
    // point starts a new path.
    if (hasPath_ && math::distance(spot->position, destination_) < SameSpot) return true;
    const dtCrowdAgent& a = nav->crowd()->agent(crowdIndex_);
    // Nothing has been changed up to here, so a refused target leaves the earlier destination in
    // force.
    if (!nav->mesh()->connected(a.corridor.getFirstPoly(), spot->polygon)) return false;
    destination_ = spot->position;
    hasPath_ = true;
    arrived_ = false;
    releaseBrake();
    // While stopped the destination is only remembered; resume() sends it.
    if (!stopped_) nav->crowd()->head(crowdIndex_, *spot);
    return true;
}

// Leaves hasPath_ and destination_ alone so that resume() can pick the path up again.
void NavAgent::stop() {
    stopped_ = true;
    if (Navigation* nav = navigation(); nav && crowdIndex_ >= 0) nav->crowd()->halt(crowdIndex_);
}

void NavAgent::resume() {
    if (!stopped_) return;
    stopped_ = false;
    Navigation* nav = navigation();
    if (!nav || crowdIndex_ < 0 || !hasPath_) return;
    // Only the position was kept, so its polygon is looked up again; if no mesh is near it any
    // more, the path is given up.
    if (std::optional<NavSpot> spot = nav->mesh()->nearest(destination_, Navigation::SnapDistance))
        nav->crowd()->head(crowdIndex_, *spot);
    else
        hasPath_ = false;
}

bool NavAgent::placeAt(Vec3 position) {
    Navigation* nav = navigation();
    if (!nav || !nav->hasMesh() || !isLive() || !finite(position)) return false;
    // Checked before the path is cleared, so a position too far from the mesh doesn't cost the
    // agent its destination.
    if (!nav->mesh()->nearest(position, Navigation::JoinDistance)) return false;
    hasPath_ = false;
    arrived_ = false;
    if (!nav->place(*this, position)) return false;
    if (stopped_) nav->crowd()->halt(crowdIndex_);
    return true;
}

// ---- state ----

float NavAgent::remainingDistance() const {
    Navigation* nav = navigation();
    if (!hasPath_ || !nav || crowdIndex_ < 0) return 0;
    const dtCrowdAgent& a = nav->crowd()->agent(crowdIndex_);
    if (a.targetState == DT_CROWDAGENT_TARGET_VALID)
        if (std::optional<float> left = distanceToEnd(a)) return *left;
    Vec3 at(a.npos[0], a.npos[1], a.npos[2]);
    // Covers a path that is partial, still being planned or has its end beyond the known corners:
    // the length is measured through the corridor's polygons, plus a straight line over what they
    // don't reach.
    return nav->mesh()->walkLength(at, destination_, a.corridor.getPath(), a.corridor.getPathCount());
}

Vec3 NavAgent::velocity() const {
    Navigation* nav = navigation();
    if (!nav || crowdIndex_ < 0) return Vec3(0);
    const dtCrowdAgent& a = nav->crowd()->agent(crowdIndex_);
    return {a.vel[0], a.vel[1], a.vel[2]};
}

// ---- with the crowd ----

void NavAgent::checkFields() {
    const auto& defaults = *static_cast<const NavAgent*>(ComponentRegistry::of<NavAgent>().sample());
    auto check = [&](float& value, float fallback, bool zeroAllowed, const char* name) {
        if (std::isfinite(value) && (value > 0 || (zeroAllowed && value == 0))) return;
        engine().log().fail("NavAgent on '{}': {} = {} must be {}; using {}", object().name(), name, value,
                            zeroAllowed ? "0 or more" : "more than 0", fallback);
        value = fallback;
    };
    check(speed, defaults.speed, true, "speed");
    check(acceleration, defaults.acceleration, false, "acceleration");
    check(angularSpeed, defaults.angularSpeed, true, "angularSpeed");
    check(stoppingDistance, defaults.stoppingDistance, true, "stoppingDistance");
    check(radius, defaults.radius, false, "radius");
    check(height, defaults.height, false, "height");
}

// A negative brake_ means no cap. With speed 5 and brake_ 3 the crowd gets 3; with brake_ 6 it
// gets 5.
NavAgentShape NavAgent::crowdShape() const {
    return {brake_ >= 0 ? std::min(speed, brake_) : speed, acceleration, radius, height};
}

void NavAgent::sendShape() {
    if (shape() == sent_) return;
    checkFields();
    // Taken again because checkFields() may have corrected fields; storing the earlier shape would
    // make the next comparison differ and send it once more.
    sent_ = shape();
    navigation()->crowd()->reshape(crowdIndex_, crowdShape());
}

void NavAgent::follow(Navigation& nav, float dt) {
    const dtCrowdAgent& a = nav.crowd()->agent(crowdIndex_);
    transform().setPosition({a.npos[0], a.npos[1], a.npos[2]});
    // Height is left out so that the agent stays upright on slopes.
    Vec3 heading(a.vel[0], 0, a.vel[2]);
    if (glm::length(heading) > TurningSpeed)
        transform().setRotation(
            math::rotateTowards(transform().rotation(), math::lookRotation(heading), angularSpeed * dt));

    if (!hasPath_ || stopped_) return;
    if (a.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        hasPath_ = false;
        return;
    }
    if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return; // its path is still being planned
    std::optional<float> left = distanceToEnd(a);
    // No distance means the end is not in view yet, which must not count as arrival.
    if (!left) return;
    // With stoppingDistance 0 the agent arrives within 0.1 units, with 2 within 2.
    if (*left > std::max(stoppingDistance, ArrivalTolerance)) {
        brake(*left);
        return;
    }
    arrived_ = true;
    hasPath_ = false;
    releaseBrake();
    nav.crowd()->halt(crowdIndex_);
}

// Caps the speed at what the acceleration can still shed before the stopping distance, v =
// sqrt(2ad). With acceleration 8, speed 5 and stoppingDistance 2, 4 units left give about 5.7 and
// no cap yet; 3 units left give a cap of 4.
void NavAgent::brake(float left) {
    if (stoppingDistance <= 0) return; // the crowd slows agents down at the very end by itself
    const float cap = std::sqrt(2 * acceleration * std::max(0.0f, left - stoppingDistance));
    // The first cap waits until it is below speed; later ones are sent only when they move by 0.01
    // or more, which spares the crowd needless reshapes.
    if (brake_ < 0 ? cap >= speed : std::abs(cap - brake_) < 0.01f) return;
    brake_ = cap;
    navigation()->crowd()->reshape(crowdIndex_, crowdShape());
}

void NavAgent::releaseBrake() {
    if (brake_ < 0) return;
    // Cleared before the reshape, since crowdShape() reads it to choose the speed. 0 would not do,
    // as it is a real cap.
    brake_ = -1;
    if (Navigation* nav = navigation(); nav && crowdIndex_ >= 0)
        nav->crowd()->reshape(crowdIndex_, crowdShape());
}

// warned_ lets one message through, so a script calling setDestination() every frame doesn't flood
// the log.
void NavAgent::warnCannotMove(const char* why) {
    if (warned_) return;
    warned_ = true;
    engine().log().fail("NavAgent on '{}': cannot move, {}; it stands still", object().name(), why);
}

} // namespace engine

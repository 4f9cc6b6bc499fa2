#include "engine/nav/internal/nav_crowd.h"

namespace engine {

namespace {

// The largest agent the neighbour grid is sized for; larger ones still work, found a little slower.
constexpr float TypicalMaxRadius = 1.0f;

dtCrowdAgentParams paramsFor(const NavAgentShape& s) {
    dtCrowdAgentParams p{};
    p.radius = s.radius;
    p.height = s.height;
    p.maxAcceleration = s.acceleration;
    p.maxSpeed = s.speed;
    // Agents look this far for others to avoid, and re-straighten their paths over this stretch.
    p.collisionQueryRange = s.radius * 12;
    p.pathOptimizationRange = s.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

} // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int capacity) : crowd_(dtAllocCrowd()), capacity_(capacity) {
    crowd_->init(capacity, TypicalMaxRadius, &mesh.detour());
    *crowd_->getEditableFilter(0) = mesh.filter();
    // Avoidance of middling quality: enough for a street of pedestrians, cheap enough for dozens.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::add(const NavSpot& spot, const NavAgentShape& shape) {
    dtCrowdAgentParams p = paramsFor(shape);
    return crowd_->addAgent(&spot.position.x, &p);
}

void NavCrowd::remove(int index) {
    crowd_->removeAgent(index);
}

void NavCrowd::reshape(int index, const NavAgentShape& shape) {
    dtCrowdAgentParams p = paramsFor(shape);
    crowd_->updateAgentParameters(index, &p);
}

void NavCrowd::head(int index, const NavSpot& target) {
    crowd_->requestMoveTarget(index, target.polygon, &target.position.x);
}

void NavCrowd::halt(int index) {
    const float still[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(index, still);
}

void NavCrowd::step(float dt) {
    crowd_->update(dt, nullptr);
}

const dtCrowdAgent& NavCrowd::agent(int index) const {
    return *crowd_->getAgent(index);
}

} // namespace engine

/*
 * Keeps one navigation mesh and one crowd in step with the loaded scene. A scene load clears the
 * old state, gathers geometry and settings into a key, then takes a matching bake or builds the
 * mesh; either way a new crowd is made and the members are placed on it. Agents may join before
 * there is a mesh, and then wait in the member list with crowd index -1. Each frame pushes changed
 * shapes to the crowd, steps it and lets the agents follow. The crowd refers to the mesh, so it is
 * dropped first wherever both go.
 */
#include "engine/nav/navigation.h"

#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/nav/internal/nav_bake.h"
#include "engine/nav/internal/nav_crowd.h"
#include "engine/nav/internal/nav_geometry.h"
#include "engine/nav/internal/nav_mesh_build.h"
#include "engine/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int FirstCrowdCapacity = 64; // agents; the crowd doubles when more join

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

Navigation& Navigation::of(Engine& engine) {
    return engine.moduleOrAdd<Navigation>();
}

Navigation::Navigation(Engine& engine) : engine_(engine) {}

// Clears the indices so that agents still alive hold no slot in a crowd that is about to go.
Navigation::~Navigation() {
    for (NavAgent* agent : members_)
        agent->crowdIndex_ = -1;
}

// ---- the mesh ----

void Navigation::rebuild() {
    const std::string where = "scene '" + engine_.activeScene().name() + "'";
    build(prepare(where), where);
}

// Leaves no mesh and no crowd, but keeps each agent's hasPath_ and destination, which lets a
// rebuild send the agents on their way again. The settings must be read before the key is made
// from them.
NavGeometry Navigation::prepare(const std::string& where) {
    std::vector<NavSettings*> found = engine_.findComponents<NavSettings>();
    if (found.size() > 1)
        engine_.log().fail("{}: {} NavSettings components; the one on '{}' is used", where, found.size(),
                           found.front()->object().name());
    settings_ = found.empty() ? NavBuildSettings{} : checkedSettings(*found.front(), where);
    // The slots die with the crowd, so every index is reset with it; a stale one would later be
    // used on the next crowd.
    crowd_.reset();
    for (NavAgent* agent : members_)
        agent->crowdIndex_ = -1;
    mesh_.reset();
    source_ = MeshSource::None;
    NavGeometry geometry = gatherNavGeometry(engine_);
    key_ = navBakeKey(geometry, settings_);
    return geometry;
}

void Navigation::build(const NavGeometry& geometry, const std::string& where) {
    mesh_ = buildNavMesh(geometry, settings_, where);
    // Without a mesh the source stays None and no crowd is made, so members keep waiting.
    if (!mesh_) return;
    source_ = MeshSource::Built;
    remakeCrowd(FirstCrowdCapacity);
}

bool Navigation::saveBake(const std::filesystem::path& file, std::string& error) const {
    if (!mesh_) {
        error = "there is no navigation mesh";
        return false;
    }
    return writeNavBake(file, key_, *mesh_, error);
}

bool Navigation::hasMesh() const {
    return mesh_ != nullptr;
}

// Unlike a rebuild, this also forgets paths, as a destination in the old scene means nothing in
// the next.
void Navigation::sceneUnloading(Scene&) {
    // The next scene's agents join while it wakes, before its mesh is built: they wait for it.
    crowd_.reset();
    mesh_.reset();
    for (NavAgent* agent : members_) {
        agent->crowdIndex_ = -1;
        agent->hasPath_ = false;
    }
}

void Navigation::sceneLoaded(Scene&) {
    const std::string& scene = engine_.activeScene().name();
    const std::string where = "scene '" + scene + "'";
    // Must come before the bake is read: it sets the key_ that the bake is compared with.
    const NavGeometry geometry = prepare(where);
    // An empty path stands for no bake: bakes are off, the scene has no walkable geometry, or no
    // file was found. All three lead to the ordinary build below.
    const std::filesystem::path file = useBakes_ && !geometry.empty()
                                           ? engine_.assets().find("navmesh", scene, {".navmesh"})
                                           : std::filesystem::path();
    if (!file.empty()) {
        NavBakeRead bake = readNavBake(file, key_);
        if (bake.outcome == NavBakeRead::Outcome::Loaded) {
            mesh_ = std::move(bake.mesh);
            source_ = MeshSource::Baked;
            remakeCrowd(FirstCrowdCapacity);
            return;
        }
        if (bake.outcome == NavBakeRead::Outcome::Stale)
            engine_.log().info("{}: the baked navigation mesh {} was made from other geometry or settings; "
                               "building it anew",
                               where, engine_.assets().shown(file));
        else
            engine_.log().fail("{}: the baked navigation mesh {} is refused ({}); building it anew", where,
                               engine_.assets().shown(file), bake.problem);
    }
    build(geometry, where);
}

// ---- queries ----

std::optional<Vec3> Navigation::samplePosition(Vec3 point, float maxDistance) const {
    // Finiteness is tested apart from the sign because a NaN distance would pass the check for
    // less than 0. A distance of 0 is allowed.
    if (!finite(point) || !std::isfinite(maxDistance) || maxDistance < 0) {
        engine_.log().fail(
            "samplePosition: point ({}, {}, {}) within {} is not a usable query; nothing found", point.x,
            point.y, point.z, maxDistance);
        return std::nullopt;
    }
    if (!mesh_) return std::nullopt;
    std::optional<NavSpot> spot = mesh_->nearest(point, maxDistance);
    if (!spot) return std::nullopt;
    return spot->position;
}

std::vector<Vec3> Navigation::findPath(Vec3 from, Vec3 to) const {
    if (!finite(from) || !finite(to)) {
        engine_.log().fail("findPath: an end is not a finite point; no path");
        return {};
    }
    if (!mesh_) return {};
    // Both ends are moved to their nearest mesh points, so the route starts and finishes there and
    // not at the exact points given.
    std::optional<NavSpot> start = mesh_->nearest(from, SnapDistance);
    std::optional<NavSpot> end = mesh_->nearest(to, SnapDistance);
    if (!start || !end) return {};
    return mesh_->walk(*start, *end);
}

// ---- agents ----

void Navigation::join(NavAgent& agent) {
    // A second join is ignored, so an agent has one entry and is stepped once a frame.
    if (std::find(members_.begin(), members_.end(), &agent) != members_.end()) return;
    members_.push_back(&agent);
    // With no crowd yet the agent is only listed; remakeCrowd places it later.
    if (crowd_) place(agent, agent.transform().position());
}

// Also works for a member that never got a slot, whose index is -1.
void Navigation::leave(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->remove(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase(members_, &agent);
}

// Any slot the agent already has is given up first, so it never holds two, and a failed placement
// leaves it off the crowd. On success the agent's object is moved onto the mesh point.
bool Navigation::place(NavAgent& agent, Vec3 position) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->remove(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    if (!crowd_ || !finite(position)) return false;
    std::optional<NavSpot> spot = mesh_->nearest(position, JoinDistance);
    if (!spot) return false;
    agent.checkFields();
    agent.sent_ = agent.shape();
    agent.brake_ = -1;
    int index = crowd_->add(*spot, agent.crowdShape());
    // A negative index is taken to mean a full crowd. When a 65th agent meets a crowd of 64, a
    // crowd of 128 is made and all 65 are placed again.
    if (index < 0) {
        remakeCrowd(crowd_->capacity() * 2); // re-places every member, this one included
        return agent.crowdIndex_ >= 0;
    }
    agent.crowdIndex_ = index;
    agent.warned_ = false;
    agent.transform().setPosition(spot->position);
    return true;
}

// Needs a mesh. Old slots are forgotten before the new crowd exists, so place does not try to
// remove them from it.
void Navigation::remakeCrowd(int capacity) {
    crowd_.reset();
    for (NavAgent* agent : members_)
        agent->crowdIndex_ = -1;
    // Room for every member keeps place from finding the crowd full and calling back here: 150
    // members raise a request for 64 to 150.
    capacity = std::max(capacity, static_cast<int>(members_.size()));
    crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity);
    for (NavAgent* agent : members_) {
        if (!place(*agent, agent->transform().position())) {
            agent->hasPath_ = false;
            continue;
        }
        // The new crowd knows no targets, so each destination is set again; one that can no longer
        // be reached is dropped.
        if (agent->hasPath_ && !agent->setDestination(agent->destination_)) agent->hasPath_ = false;
    }
}

void Navigation::lateFrame() {
    if (!crowd_) return;
    const float dt = engine_.time().delta();
    // A frame without game time, as at time scale 0, moves nobody.
    if (dt <= 0) return;
    for (NavAgent* agent : members_)
        if (agent->crowdIndex_ >= 0) agent->sendShape();
    // All shapes are sent before the step and all objects follow after it, so the agents steer
    // round each other from one common state.
    crowd_->step(dt);
    for (NavAgent* agent : members_)
        if (agent->crowdIndex_ >= 0) agent->follow(*this, dt);
}

} // namespace engine

/*
 * Each frame compares the number of tagged objects with the cap, then the time since the last
 * spawn, and only then draws a point, lowers it to the floor and makes the object there. The tag
 * is read once at start; without it nothing is made. Since objects are counted by tag, ones placed
 * by other means fill the cap too.
 */
#include "actors/population_spawner.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

REGISTER_COMPONENT(Spawner, FIELD(Objectman), FIELD(timetemp), FIELD(timeSpawn), FIELD(enemyCount), FIELD(radiun));

namespace {
constexpr float RayStartHeight = 100; // world units above the spawn point
constexpr float AboveFloor = 1;
} // namespace

void Spawner::onStart() {
    if (auto* shape = getComponent<engine::MeshRenderer>()) shape->setEnabled(false);
    timetemp = static_cast<float>(engine().time().now());
    if (Objectman.empty()) return;
    if (std::optional<std::string> tag = engine().scenes().templateTag(Objectman.path)) {
        tag_ = std::move(*tag);
        knownTag_ = true;
    }
}

void Spawner::onFrame() {
    if (!knownTag_) return;
    // A negative cap becomes 0; cast as it stands it would turn into a huge number that is never
    // reached.
    const auto cap = static_cast<std::size_t>(std::max(enemyCount, 0));
    if (engine().countWithTag(tag_) >= cap) return;
    const auto now = static_cast<float>(engine().time().now());
    // Time spent at the cap counts as waiting, so a loss long after the last spawn is made good at
    // once.
    if (now - timetemp <= timeSpawn) return;
    timetemp = now;
    engine::Random& random = engine().random();
    const float x = static_cast<float>(random.range(-radiun, radiun));
    const float z = static_cast<float>(random.range(-radiun, radiun));
    const engine::Vec3 point = onFloor(transform().position() + engine::Vec3(x, 0, z));
    engine().scenes().instantiate(Objectman, point, engine::Quat(1, 0, 0, 0));
}

engine::Vec3 Spawner::onFloor(engine::Vec3 point) {
    engine::Vec3 start = point + engine::math::Up * RayStartHeight;
    engine::RayHit hit;
    // A miss leaves the height at the ray's start: a point at y 7 ends at 7 + 100 + 1 = 108.
    if (engine::PhysicsWorld::of(engine()).castRay(start, -engine::math::Up, hit))
        start.y = hit.point.y;
    else
        engine().log().info("No Terrain");
    start.y += AboveFloor;
    return start;
}

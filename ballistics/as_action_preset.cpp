/*
 * Gives the default camera response to a bullet's events, plus helpers that find ground and
 * scatter positions. Both detection events go through detectBase, while firing and striking do
 * nothing here. The camera is looked up once, in Initialize, and the events then read that stored
 * reference.
 */
#include "ballistics/as_action_preset.h"

#include "ballistics/as_action_camera.h"
#include "ballistics/as_bullet_hiter.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {
constexpr float TerrainRayHeight = 1000; // world units above the position the ground search starts
} // namespace

REGISTER_COMPONENT(AS_ActionPreset,
                   FIELD(ActionCam));
REGISTER_COMPONENT(AS_ZoomedPreset,
                   BASE(AS_ActionPreset),
                   FIELD(ZoomMulti));

AS_ActionCamera* AS_ActionPreset::camera() const {
    return ActionCam.get();
}

void AS_ActionPreset::Initialize() {
    ActionCam = engine().findComponent<AS_ActionCamera>();
}

void AS_ActionPreset::detectBase(AS_BulletHiter& target) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->Detected = true;
    // This is the part's owner, not the part struck; AS_BulletHiter fills it at wake when unset.
    cam->ObjectLookAtRoot = target.RootObject;
}

void AS_ActionPreset::Shoot(engine::SceneObject&) {}

void AS_ActionPreset::FirstDetected(AS_Bullet&, AS_BulletHiter& target, engine::Vec3) {
    detectBase(target);
}

void AS_ActionPreset::TargetDetected(AS_Bullet&, AS_BulletHiter& target, engine::Vec3) {
    detectBase(target);
}

void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (!cam->HitTarget) cam->ClearTarget();
    // Set even when a held hit target skipped ClearTarget, so time recovers either way.
    cam->timeSetByASK = true;
    cam->timeScaleTarget = 1;
}

engine::RayHit AS_ActionPreset::PositionOnTerrain(engine::Vec3 position) {
    engine::RayHit hit;
    // Starting high also finds ground above the position: y = 5 casts down from 1005.
    const engine::Vec3 above = position + engine::math::Up * TerrainRayHeight;
    if (engine::PhysicsWorld::of(engine()).castRay(above, -engine::math::Up, hit)) return hit;
    engine().log().info("No Terrain");
    // Only the point is filled on a miss, so TerrainFloor returns its input unchanged.
    hit = engine::RayHit{};
    hit.point = position;
    return hit;
}

engine::Vec3 AS_ActionPreset::TerrainFloor(engine::Vec3 position) {
    return PositionOnTerrain(position).point;
}

engine::Vec3 AS_ActionPreset::GetRandomArea(engine::Vec3 position, float size) {
    engine::Random& r = engine().random();
    // Independent draws cover a square, not a circle: size 10 can land about 14.1 away, at the
    // same height.
    const float x = r.range(-size, size);
    const float z = r.range(-size, size);
    return position + engine::Vec3(x, 0, z);
}

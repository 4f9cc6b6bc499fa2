/*
 * Turns three moments of a bullet's flight (fired, target found at launch, target found by
 * look-ahead) into camera placement, field of view, shots and slow motion. The presets keep almost
 * nothing themselves: they steer by the camera's own flags, such as InAction and HitTarget, and
 * leave the camera's per-frame update to carry the settings out. Each detection handler hands over
 * to the base class last, and without a camera it returns before doing even that.
 */
#include "ballistics/ap_presets.h"

#include "ballistics/as_action_camera.h"
#include "ballistics/as_bullet.h"
#include "ballistics/as_bullet_hiter.h"
#include "engine/core/engine.h"

namespace {

constexpr float FollowFov = 15; // degrees
// Multiplies the camera's Length: at the default 15 the camera trails 15 × 0.2 = 3 units behind.
constexpr float FollowLengthMult = 0.2f;
constexpr engine::Vec3 FollowOffset{0.4f, 0, 0};
constexpr float FollowShot = 10; // real seconds
constexpr float FollowLaunchScale = 0.4f, FollowLaunchWindow = 3;
constexpr float FollowCloseScale = 0.01f, FollowCloseWindow = 10;

constexpr float WatchFov = 20; // degrees, while the bullet is on its way
constexpr float HitSlowLaunchScale = 0.5f, HitSlowLaunchWindow = 0.3f;
constexpr float HitSlowCloseScale = 0.02f, HitSlowCloseWindow = 3, HitSlowShot = 3;
constexpr float HitSlowCloseFov = 35;
constexpr float FastHitScale = 0.2f, FastHitWindow = 0.2f, FastHitShot = 2;

constexpr float SlowmotionScale = 0.1f, SlowmotionWindow = 1;

} // namespace

REGISTER_COMPONENT(AP_BulletFollowPreset,
                   BASE(AS_ZoomedPreset),
                   FIELD(detected));
REGISTER_COMPONENT(AP_HitSlowPreset,
                   BASE(AS_ZoomedPreset));
REGISTER_COMPONENT(AP_SlowHitPreset,
                   BASE(AP_HitSlowPreset));
REGISTER_COMPONENT(AP_FastHit,
                   BASE(AP_HitSlowPreset));
REGISTER_COMPONENT(AP_Slowmotion,
                   BASE(AS_ZoomedPreset));

// ---- follow ----

void AP_BulletFollowPreset::Shoot(engine::SceneObject& bullet) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    detected = false;
    cam->FOVTarget = FollowFov;
    // Cleared so that the launch detection of this bullet can start its own shot even if an
    // earlier one is still running.
    cam->InAction = false;
    cam->ObjectLookAt = &bullet;
    cam->SetPosition(bullet.transform().position(), false);
    // Facing the way the bullet flies, the first trailing frame is already behind it.
    cam->transform().setRotation(bullet.transform().rotation());
}

// Expects a camera: both callers have already returned if there is none.
void AP_BulletFollowPreset::trail(AS_Bullet& bullet) {
    AS_ActionCamera* cam = camera();
    cam->LengthMult = FollowLengthMult;
    // Until Detected is set the camera jumps to the bullet; afterwards only its target position
    // changes and the frame update moves it.
    cam->SetPosition(bullet.transform().position(), cam->Detected);
    cam->CameraOffset = FollowOffset;
}

void AP_BulletFollowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (!cam->InAction) {
        cam->ObjectLookAt = &bullet.object();
        cam->Follow = true;
        cam->ActionBullet(FollowShot);
        // Sets the scale at once; easing from 1 would give 0.7, then 0.55, while the bullet flies
        // on.
        cam->SlowmotionNow(FollowLaunchScale, FollowLaunchWindow);
        trail(bullet);
        detected = true;
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_BulletFollowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // While HitTarget is false, every further report restarts both the shot and the slow-motion
    // window.
    if (!cam->HitTarget) {
        cam->Follow = true;
        cam->ActionBullet(FollowShot);
        // Eased, halving the gap each frame: from 0.4 the scale goes to 0.205, then 0.1075.
        cam->Slowmotion(FollowCloseScale, FollowCloseWindow);
        trail(bullet);
    }
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

// ---- hit slow, slow hit, fast hit ----

void AP_HitSlowPreset::Shoot(engine::SceneObject& bullet) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->FOVTarget = WatchFov;
    cam->SetPosition(bullet.transform().position(), false);
}

void AP_HitSlowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // Slows time without starting a shot, so this call leaves the view with whichever camera has
    // it.
    if (!cam->InAction) cam->Slowmotion(HitSlowLaunchScale, HitSlowLaunchWindow);
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_HitSlowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->lookAtPosition = point;
    // With Follow on, the next frame update would replace the position set below with a trailing
    // one.
    cam->Follow = false;
    cam->SlowmotionNow(HitSlowCloseScale, HitSlowCloseWindow);
    cam->SetPositionDistance(point, false);
    cam->ActionBullet(HitSlowShot);
    // The blend per frame is the time scale times 15, so at 0.02 it covers 0.3 of the gap: 20
    // degrees becomes 24.5, then 27.65.
    cam->SetFOV(HitSlowCloseFov, true);
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_FastHit::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // Aims at the target object rather than the hit point, so the view keeps up if the target
    // moves.
    cam->ObjectLookAt = &target.object();
    cam->Follow = false;
    cam->Slowmotion(FastHitScale, FastHitWindow);
    cam->SetPositionDistance(target.transform().position(), false);
    cam->ActionBullet(FastHitShot);
    engine().log().info(">>>{}", target.object().name());
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

// ---- slow motion ----

void AP_Slowmotion::Shoot(engine::SceneObject&) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->ObjectFollowing.reset();
    cam->ObjectLookAt.reset();
    // Lets the launch branch below run for this bullet, since it is skipped while a shot is on.
    cam->InAction = false;
    cam->Follow = false;
    cam->FOVTarget = WatchFov;
}

void AP_Slowmotion::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (!cam->InAction) {
        cam->Follow = true;
        const engine::Transform& b = bullet.transform();
        // With ZoomMulti at 2 this is two units to the bullet's right and four behind it.
        // Following then takes its trailing direction from here, but its distance from Length ×
        // LengthMult.
        cam->SetPosition(b.position() + b.right() * ZoomMulti - b.forward() * 2.0f * ZoomMulti, false);
        cam->Slowmotion(SlowmotionScale, SlowmotionWindow);
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

#include "ballistics/as_action_camera.h"

#include "ballistics/as_action_preset.h"
#include "ballistics/as_bullet_hiter.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

#include <algorithm>

namespace {
constexpr float TimeEasing = 0.5f;  // share of the way to the target scale covered each frame
constexpr float FovEasingRate = 15; // field-of-view blend per frame, times the time scale
constexpr float MinLookDistance = 0.01f;
constexpr float FloorRayLength = 1;   // world units below the camera checked for ground
constexpr float HeightAboveFloor = 1; // world units the camera keeps above ground
} // namespace

float AS_ActionCamera::initialFixedTimeStep = 1;

REGISTER_COMPONENT(AS_ActionCamera,
                   FIELD(ActionPresets),
                   FIELD(FOVTarget),
                   FIELD(ObjectLookAt),
                   FIELD(ObjectFollowing),
                   FIELD(ObjectLookAtRoot),
                   FIELD(PositionHit),
                   FIELD(PositionLookAt),
                   FIELD(Raduis),
                   FIELD(TimeDuration),
                   FIELD(SlowTimeDuration),
                   FIELD(PresetIndex),
                   FIELD(RandomIndex),
                   FIELD(InAction),
                   FIELD(Detected),
                   FIELD(HitTarget),
                   FIELD(TimeChangeSpeed),
                   FIELD(timeScaleTarget),
                   FIELD(Follow),
                   FIELD(Length),
                   FIELD(LengthMult),
                   FIELD(Damping),
                   FIELD(IgnoreCameraLayer),
                   FIELD(ColliderOffset),
                   FIELD(SpotLight),
                   FIELD(CameraOffset),
                   FIELD(LookAtOffset),
                   FIELD(CollisionEnabled),
                   FIELD(HaveAnotherTimeSytem));

float AS_ActionCamera::realNow() const {
    // A pause stands this clock too, so a shot paused midway plays its remaining length after.
    return static_cast<float>(engine().time().activeRealNow());
}

void AS_ActionCamera::onWake() {
    if (!getComponent<engine::Camera>()) object().addComponent<engine::Camera>()->setEnabled(false);
}

void AS_ActionCamera::onStart() {
    for (const engine::Ref<AS_ActionPreset>& preset : ActionPresets)
        if (preset) preset->Initialize();
    MainCamera = getComponent<engine::Camera>();
    fovTemp = MainCamera ? MainCamera->fieldOfView : 0;
    initialFixedTimeStep = engine().time().fixedStep();
    cameraPosition = transform().position();
}

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    int index = engine().random().range(0, static_cast<int>(ActionPresets.size()));
    if (!RandomIndex && PresetIndex >= 0 && PresetIndex < static_cast<int>(ActionPresets.size()))
        index = PresetIndex;
    return ActionPresets[static_cast<std::size_t>(index)].get();
}

// ---- every frame ----

void AS_ActionCamera::onFrame() {
    // A held pause outranks slow motion: easing now would let the game run on behind the pause.
    if ((timeSetByASK || !HaveAnotherTimeSytem) && !engine().time().held()) TimeUpdate();
    if (realNow() >= timeTemp + TimeDuration) ClearTarget();
    if (cameraTemp)
        for (const engine::Ref<engine::Camera>& cam : cams)
            if (cam && cam != MainCamera) cam->setEnabled(false);
    if (MainCamera && SpotLight) SpotLight->setEnabled(MainCamera->enabled());
    // Placed once a frame, after the frame's physics steps have moved what it films: placed
    // before a step, it would show a fast bullet a whole step ahead of where it aimed.
    cameraUpdate();
    cameraCollision();
}

void AS_ActionCamera::TimeUpdate() {
    const float scale = engine().time().scale();
    applyTimeScale(scale + (timeScaleTarget - scale) * TimeEasing);
    if (realNow() >= slowtimeTemp + SlowTimeDuration) {
        timeScaleTarget = 1;
        timeSetByASK = false;
    }
}

void AS_ActionCamera::applyTimeScale(float scale) {
    engine::Time& time = engine().time();
    time.setScale(scale);
    time.setFixedStep(initialFixedTimeStep * time.scale());
}

// ---- camera placement ----

void AS_ActionCamera::cameraUpdate() {
    engine::Transform& t = transform();
    // The followed object first: placed from the last frame's look-at point, the camera would
    // trail a fast bullet by a frame's flight as well as by its distance.
    if (engine::SceneObject* target = ObjectLookAt.get()) lookAtPosition = target->transform().position();
    // A distance a preset has just changed applies now, not a frame late; one a wall shortened
    // last frame stands.
    if (!onWallCollision) lengthCast = Length * LengthMult;
    if (Follow) cameraPosition = trailingPosition();
    if (onWallCollision) {
        t.setPosition(lookAtPosition - t.forward() * lengthCast);
        cameraPosition = t.position();
    } else {
        t.setPosition(engine::math::lerp(t.position(), cameraPosition, engine::math::clamp01(Damping)));
    }
    if (engine::Camera* camera = MainCamera.get())
        camera->fieldOfView = engine::math::lerp(
            camera->fieldOfView, FOVTarget, engine::math::clamp01(engine().time().scale() * FovEasingRate));
    t.lookAt(lookAtPosition + LookAtOffset);
    lengthCast = Length * LengthMult;
}

engine::Vec3 AS_ActionCamera::trailingPosition() const {
    // The trailing direction is taken from the camera without its side offset: measured from the
    // camera itself, the offset would be added again every step and swing the camera round to the
    // side of a slow bullet.
    // A camera just put at the look-at point trails along its own view.
    const engine::Transform& t = transform();
    engine::Vec3 back = engine::math::normalizedOrZero(lookAtPosition - (t.position() - CameraOffset));
    if (engine::math::distance(t.position(), lookAtPosition) < MinLookDistance ||
        engine::math::dot(back, back) == 0)
        back = t.forward();
    return lookAtPosition - back * lengthCast + CameraOffset;
}

bool AS_ActionCamera::collidesWithCamera(const engine::RayHit& hit) const {
    return hit.object != &object() && hit.object->layer() != IgnoreCameraLayer;
}

void AS_ActionCamera::cameraCollision() {
    onWallCollision = false;
    engine::Transform& t = transform();
    const engine::Vec3 aim = lookAtPosition + LookAtOffset;
    float d = engine::math::distance(aim, t.position());
    if (!(d > 0)) d = MinLookDistance;
    const float reach = std::min(d, Length);
    if (InAction) {
        engine::PhysicsWorld& world = engine::PhysicsWorld::of(engine());
        // The nearest wall between the aim and the camera; the target itself does not count.
        for (const engine::RayHit& hit : world.castRayAll(aim, -t.forward(), reach + ColliderOffset))
            if (collidesWithCamera(hit) && !hit.object->getComponent<AS_BulletHiter>()) {
                lengthCast = hit.distance;
                onWallCollision = true;
                break;
            }
        engine::RayHit floor;
        if (world.castRay(t.position(), -engine::math::Up, floor, FloorRayLength) &&
            collidesWithCamera(floor))
            cameraPosition.y = floor.point.y + HeightAboveFloor;
    }
    if (!CollisionEnabled) onWallCollision = false;
}

// ---- shots ----

void AS_ActionCamera::setTarget() {
    InAction = true;
    CameraActive();
    if (auto* camera = getComponent<engine::Camera>()) camera->setEnabled(true);
    if (auto* listener = getComponent<engine::AudioListener>()) listener->setEnabled(true);
}

void AS_ActionCamera::CameraActive() {
    if (cameraTemp) return;
    cams.clear();
    listeners_.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    for (engine::Camera* cam : engine().findComponents<engine::Camera>()) {
        engine::AudioListener* listener = cam->getComponent<engine::AudioListener>();
        cams.emplace_back(cam);
        listeners_.emplace_back(listener);
        cameraEnabledTemp.push_back(cam->enabled());
        audiolistenerEnabledTemp.push_back(listener && listener->enabled());
        cam->setEnabled(false);
        if (listener) listener->setEnabled(false);
    }
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    if (!cameraTemp) return;
    cameraTemp = false;
    // Each camera by identity, so one destroyed during the shot costs the others nothing.
    // Listeners go off before any goes on: the last one switched on is the one that hears.
    for (std::size_t i = 0; i < cams.size(); ++i) {
        if (engine::Camera* cam = cams[i].get()) cam->setEnabled(cameraEnabledTemp[i]);
        if (engine::AudioListener* listener = listeners_[i].get(); listener && !audiolistenerEnabledTemp[i])
            listener->setEnabled(false);
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (engine::AudioListener* listener = listeners_[i].get(); listener && audiolistenerEnabledTemp[i])
            listener->setEnabled(true);
}

void AS_ActionCamera::ClearTarget() {
    Follow = InAction = Detected = HitTarget = false;
    ObjectFollowing.reset();
    ObjectLookAtRoot.reset();
    ObjectLookAt.reset();
    LengthMult = 1;
    LookAtOffset = CameraOffset = engine::Vec3(0);
    FOVTarget = fovTemp;
    CameraRestore();
}

void AS_ActionCamera::ActionBullet(float duration) {
    TimeDuration = duration;
    timeTemp = realNow();
    CollisionEnabled = true;
    setTarget();
}

void AS_ActionCamera::SetPosition(engine::Vec3 position, bool blend) {
    cameraPosition = position;
    if (!blend) transform().setPosition(position);
}

void AS_ActionCamera::SetPositionDistance(engine::Vec3 position, bool blend) {
    lengthCast = Length * LengthMult;
    cameraPosition = position + (CameraOffset - transform().forward()) * lengthCast;
    if (!blend) transform().setPosition(cameraPosition);
}

void AS_ActionCamera::SetLookAtPosition(engine::Vec3 point) {
    lookAtPosition = point;
    ObjectLookAt.reset();
}

void AS_ActionCamera::SetFOV(float target, bool blend) {
    FOVTarget = target;
    if (engine::Camera* camera = MainCamera.get(); camera && !blend) camera->fieldOfView = target;
}

void AS_ActionCamera::ResetFOV() {
    FOVTarget = fovTemp;
}

// ---- time ----

void AS_ActionCamera::Slowmotion(float scale, float duration) {
    timeSetByASK = true;
    timeScaleTarget = scale;
    SlowTimeDuration = duration;
    slowtimeTemp = realNow();
}

void AS_ActionCamera::SlowmotionOnce(float scale, float duration) {
    if (scale != timeScaleTarget) Slowmotion(scale, duration);
}

void AS_ActionCamera::SlowmotionNow(float scale, float duration) {
    Slowmotion(scale, duration);
    applyTimeScale(scale);
}

void AS_ActionCamera::TimeSet(float scale) {
    timeScaleTarget = scale;
}

void AS_ActionCamera::TimeSetNow(float scale) {
    timeScaleTarget = scale;
    applyTimeScale(scale);
}

engine::Vec3 AS_ActionCamera::Direction(engine::Vec3 from, engine::Vec3 to) {
    return engine::math::normalizedOrZero(from - to);
}

/*
 * Steps a rifle through firing, cooling down, working the bolt and reloading, one state per frame,
 * with the animation's progress deciding when a round is chambered or the magazine is filled.
 * Shoot and Reload only act from Ready and leave gunState for onFrame to carry on; stepState then
 * hands over to the start and step functions. Zooming and IndexZoom are shared: the zoom calls and
 * a starting reload change them, while onFrame turns them into field of view and pointer
 * sensitivity and onOverlay picks the picture. onWake must record the rest pose before the physics
 * step can sway the model around it.
 */
#include "rifle/gun.h"

#include "core/bk_music.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "rifle/character_motor.h"
#include "rifle/fps_controller.h"
#include "rifle/overlay_pictures.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(Gun,
                   FIELD(Active),
                   FIELD(Bullets),
                   FIELD(LifeTimeBullet),
                   FIELD(Shell),
                   FIELD(ShellSpawn),
                   FIELD(NormalCamera),
                   FIELD(FireRate),
                   FIELD(KickPower),
                   FIELD(ZoomFOVLists),
                   FIELD(IndexZoom),
                   FIELD(Offset),
                   FIELD(CooldownTime),
                   FIELD(BoltTime),
                   FIELD(CrosshairImg),
                   FIELD(CrosshairZoom),
                   FIELD(HideGunWhileZooming),
                   FIELD(SoundReloadEnd),
                   FIELD(MouseSensitive),
                   FIELD(Zooming),
                   FIELD(SemiAuto),
                   FIELD(InfinityAmmo),
                   FIELD(BulletNum),
                   FIELD(Spread),
                   FIELD(Clip),
                   FIELD(ClipSize),
                   FIELD(AmmoIn),
                   FIELD(AmmoPack),
                   FIELD(AmmoPackMax),
                   FIELD(MouseSensitiveZoom),
                   FIELD(boltout),
                   FIELD(timefire),
                   FIELD(gunState),
                   FIELD(audiosource),
                   FIELD(fovTemp),
                   FIELD(cooldowntime),
                   FIELD(rotationTemp),
                   FIELD(positionTemp),
                   FIELD(IdlePose),
                   FIELD(ShootPose),
                   FIELD(ReloadPose),
                   FIELD(BoltPose),
                   FIELD(FPSmotor),
                   MESSAGE(Shoot),
                   MESSAGE(Reload),
                   MESSAGE(Zoom),
                   MESSAGE(ZoomToggle),
                   MESSAGE(ZoomDelta),
                   MESSAGE(SetActive),
                   FIELD(SoundGunFire),
                   FIELD(SoundBoltEnd),
                   FIELD(SoundBoltStart),
                   FIELD(SoundReloadStart));

bool Gun::shot = false;

using engine::Vec3;
namespace math = engine::math;

namespace {

// gunState is a plain int field, so these values have to agree with the table in the header. A
// bolt shot normally runs Fired, Ready, WorkingBolt, Ready; an empty magazine goes through
// ReloadDue and Reloading first, and then still needs the bolt to chamber a round.
enum State { Ready = 0, Fired = 1, WorkingBolt = 2, ReloadDue = 3, Reloading = 4 };

constexpr float PoseFade = 0.5f;     // seconds of the cross-fade into the bolt and the reload
constexpr float IdleFade = 0.3f;     // seconds of the cross-fade back to idle
constexpr float BoltDone = 0.9f;     // 0..1 of the bolt animation where the next round is chambered
constexpr float ReloadDone = 0.8f;   // 0..1 of the reload animation where the magazine is full
constexpr float ShellLife = 5;       // seconds a casing lies around
constexpr float ShellPush = 2;       // newtons along the spawn point's right axis
constexpr float ShellSpinScale = 10; // times the Euler angles of a random turn
// A casing weighs a few grams: an unbounded spin from the torque above would tear the simulation
// apart, so the spin it gets is capped at a believable rate (radians per second).
constexpr float ShellMaxSpin = 25;

// How far a once-played state has come; one that already ended (a long frame can jump past
// the mark to the end) counts as finished.
float progressOf(const engine::ClipState& state) {
    return state.isPlaying() ? state.progress() : 1;
}

} // namespace

float Gun::now() const {
    return static_cast<float>(engine().time().now());
}

bool Gun::cameraEnabled() const {
    const engine::Camera* camera = NormalCamera.get();
    return camera && camera->isLive();
}

void Gun::playSound(const char* path, const char* line) {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(path);
    if (line) engine().log().info("{}", line);
}

// ---- operations ----

void Gun::Shoot() {
    if (!Active) return;
    // Strictly later than the last shot plus FireRate. With the defaults 0.2 and 0.8, a bolt rifle
    // is really held back by CooldownTime and the bolt, so this limit matters mainly for SemiAuto,
    // which stays Ready between shots.
    if (!(now() > timefire + FireRate)) return;
    if (gunState != Ready) return;
    if (AmmoIn >= 1) {
        if (FPSController* look = FPSmotor.get()) look->stunY = KickPower;
        playSound("Sounds/SniperShoot", "_________ Sounds/Shoot");
        shot = true;
        // Each pellet draws its own scatter, but the whole burst costs one cartridge.
        for (int i = 0; i < BulletNum; ++i)
            if (!Bullets.empty()) fireBullet();
        // Marks this shot's casing as still in the rifle; the next bolt cycle throws it out. After
        // the last round that cycle comes only once the reload has finished.
        boltout = false;
        // Stopping first makes the shot animation begin anew even if the previous one is still
        // running.
        if (auto* animation = getComponent<engine::Animation>()) {
            animation->stop();
            animation->play(ShootPose);
        }
        timefire = cooldowntime = now();
        if (!SemiAuto) {
            // Firing empties the chamber, and the zero in AmmoIn is what makes stepState start the
            // bolt after the cooldown. If Clip is already 0, the check at the end of this function
            // replaces Fired with ReloadDue and the cooldown is skipped.
            gunState = Fired;
            AmmoIn -= 1;
        } else {
            if (!Shell.empty() && ShellSpawn) {
                throwShell();
                shot = false;
            }
            if (Clip <= 0) {
                gunState = ReloadDue;
            } else {
                // The next round is chambered at once from the magazine: Clip 5 becomes 4 and
                // AmmoIn stays 1, so no bolt cycle is started.
                AmmoIn = 1;
                Clip -= 1;
            }
        }
    }
    // An empty magazine asks for a reload, whether or not this pull fired.
    if (Clip <= 0) gunState = ReloadDue;
}

void Gun::fireBullet() {
    const engine::Camera* camera = NormalCamera.get();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    // The middle of the frame at depth 0: the camera itself, or the near plane of a flat view.
    Vec3 muzzle = view.position();
    if (camera->orthographic) {
        const engine::Vec2 size = camera->screenSize();
        const engine::Vec2 middle(static_cast<float>(static_cast<int>(size.x) / 2),
                                  static_cast<float>(static_cast<int>(size.y) / 2));
        const engine::Ray ray = camera->screenToRay(middle);
        muzzle = ray.origin - ray.direction * camera->lens().nearClip;
    }
    engine::SceneObject* bullet = engine().scenes().instantiate(Bullets, muzzle, view.rotation());
    if (!bullet) return;
    engine::Random& random = engine().random();
    // A negative Spread counts as none, which keeps the lower bound of the draws from passing the
    // upper one.
    const int spread = std::max(Spread, 0);
    // Three separate statements fix the order of the draws; as constructor arguments their order
    // would be left to the compiler.
    const int first = random.range(-spread, spread);
    const int second = random.range(-spread, spread);
    const int third = random.range(-spread, spread);
    const Vec3 scatter(Offset.x + static_cast<float>(first), Offset.y + static_cast<float>(second),
                       static_cast<float>(third));
    // Offset and Spread are in thousandths: an Offset.x of 10 adds 0.01 to the forward vector,
    // roughly half a degree at most.
    bullet->transform().setForward(view.forward() + 0.001f * scatter);
    engine().destroy(*bullet, LifeTimeBullet);
}

void Gun::throwShell() {
    const engine::SceneObject* spawnPoint = ShellSpawn.get();
    if (!spawnPoint) return;
    const engine::Transform& spawn = spawnPoint->transform();
    engine::SceneObject* shell = engine().scenes().instantiate(Shell, spawn.position(), spawn.rotation());
    if (!shell) return;
    if (auto* body = shell->getComponentInTree<engine::RigidBody>()) {
        body->addForce(spawn.right() * ShellPush);
        // The scaled angles are large, so the cap usually decides: an angle of 90 becomes 900 and
        // is cut to a length of 25, keeping its direction. VelocityChange applies that as a spin
        // rate whatever the casing weighs.
        const Vec3 spin = math::toEuler(engine().random().rotationUniform()) * ShellSpinScale;
        body->addTorque(math::clampMagnitude(spin, ShellMaxSpin), engine::PushMode::VelocityChange);
    }
    engine().destroy(*shell, ShellLife);
}

// Accepted only in Ready, so it cannot interrupt a cooldown, a bolt cycle or a running reload.
// Rounds still in the magazine and the chamber are discarded, not returned to AmmoPack; the empty
// chamber also means the bolt runs after the refill.
void Gun::Reload() {
    if (gunState != Ready) return;
    AmmoIn = 0;
    Clip = 0;
    gunState = ReloadDue;
}

void Gun::Zoom() {
    Zooming = !Zooming;
}

// Steps to the next magnification and lowers the scope after the last. With three entries and
// IndexZoom at 0, successive calls give 1, then 2, then 0 with the scope down.
void Gun::ZoomToggle() {
    Zooming = true;
    if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) {
        IndexZoom += 1;
    } else {
        IndexZoom = 0;
        Zooming = false;
    }
}

// Moves one step whatever the size of plus, and anything below 1, zero included, steps down. It
// stops at either end instead of wrapping, and leaves Zooming alone. The cast to int makes an
// empty list give -1 as its last index, so the index does not grow.
void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    if (plus >= 1) {
        if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) IndexZoom += 1;
    } else if (IndexZoom > 0) {
        IndexZoom -= 1;
    }
}

void Gun::OffsetAdjust(engine::Vec2 adj) {
    Offset += adj;
}

// Only the view is reset. gunState and the ammunition counts stay as they are, so a rifle put away
// in the middle of a bolt or reload resumes that state when selected again.
void Gun::SetActive(bool active) {
    Active = active;
    object().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    // A rifle that has not woken yet takes its rest pose when it does, and drops from there.
    if (woken_) transform().setLocalPosition(positionTemp - math::Up);
    if (engine::Camera* camera = NormalCamera.get()) camera->fieldOfView = fovTemp;
}

// ---- lifecycle ----

void Gun::onWake() {
    // The rest pose has to be read before the model is lowered below, because the sway and
    // SetActive both measure from it.
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    // Every rifle rises into view: the sway pulls it back up to its rest pose.
    transform().setLocalPosition(positionTemp - math::Up);
    woken_ = true;
}

void Gun::onStart() {
    // Bolt and reload advance by animation progress, so the clips must keep running while the
    // weapon model is hidden behind the scope.
    if (auto* animation = getComponent<engine::Animation>()) animation->animateWhenHidden = true;
    if (auto* look = object().root()->getComponentInTree<FPSController>()) FPSmotor = look;
    Zooming = false;
    if (auto* source = getComponent<engine::AudioSource>()) audiosource = source;
    if (const engine::Camera* camera = NormalCamera.get()) fovTemp = camera->fieldOfView;
    // The chamber holds one round at most; a larger configured value is cut to 1.
    if (AmmoIn > 1) AmmoIn = 1;
}

void Gun::onFrame() {
    FPSController* look = FPSmotor.get();
    // Comes before the Active check below, so the weapon model's visibility is updated even when
    // the rest of the frame is skipped.
    if (HideGunWhileZooming && look && cameraEnabled()) look->HideGun(!Zooming);
    auto* animation = getComponent<engine::Animation>();
    if (!animation || !Active) return;
    // Runs before the look settings and the zoom, so a reload that lowers the scope here already
    // counts as unzoomed in this same frame.
    stepState(*animation);

    if (look) {
        const float sensitivity = Zooming ? MouseSensitiveZoom : MouseSensitive;
        look->sensitivityXMult = look->sensitivityYMult = sensitivity;
        look->Noise = Zooming;
    }
    followZoom();
    if (engine::AudioSource* source = audiosource.get())
        source->pitch = std::max(engine().time().scale(), 0.5f);
}

void Gun::followZoom() {
    engine::Camera* camera = NormalCamera.get();
    if (!camera) return;
    if (!Zooming) {
        // Closes a tenth of the remaining gap each frame: from 20 back to 60 the view goes to 24,
        // then 27.6, and so on.
        camera->fieldOfView += (fovTemp - camera->fieldOfView) / 10;
        return;
    }
    if (ZoomFOVLists.empty()) return;
    // The zoom slider writes the index directly; an index past the list reads its nearest end.
    const float fov = ZoomFOVLists[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(IndexZoom, 0)),
                                                           0, ZoomFOVLists.size() - 1)];
    // Sensitivity shrinks with the field of view so that aiming stays fine at high magnification:
    // a view of 20 degrees with MouseSensitive 1 gives 0.32. The configured MouseSensitiveZoom is
    // overwritten here, and onFrame hands the new value on from the next frame.
    MouseSensitiveZoom = fov * MouseSensitive * 0.16f / 10;
    camera->fieldOfView += (fov - camera->fieldOfView) / 10;
}

// Sets rather than adds, so the small kick of the bolt replaces whatever kick the shot left in
// stunY.
void Gun::rollView(Vec3 roll, float kick) {
    FPSController* look = FPSmotor.get();
    if (!look || !Zooming) return;
    look->localCameraRotationOffset = roll;
    look->stunY = kick;
}

// ---- the bolt and reload cycle ----

void Gun::stepState(engine::Animation& animation) {
    switch (gunState) {
    case Ready:
        // An empty chamber is what drives the cycle on from Ready: the bolt if the magazine has
        // rounds, otherwise a reload.
        if (AmmoIn == 0) {
            if (Clip <= 0)
                gunState = ReloadDue;
            else
                startBolt(animation);
        }
        break;
    case Fired:
        if (now() >= cooldowntime + CooldownTime) gunState = Ready;
        break;
    case WorkingBolt:
        stepBolt(animation);
        break;
    case ReloadDue:
        startReload(animation);
        break;
    case Reloading:
        stepReload(animation);
        break;
    default:
        break;
    }
}

void Gun::startBolt(engine::Animation& animation) {
    animation.defaultClip = BoltPose;
    animation.crossFade(BoltPose, PoseFade);
    gunState = WorkingBolt;
    rollView({0, 0, 20}, 0.2f);
    playSound("Sounds/SniperBolt", "_________ Sounds/Bolt");
    // The round leaves the magazine when the bolt starts but enters AmmoIn only when stepBolt
    // finishes, so in between it is in neither count and Shoot is refused by the state.
    Clip -= 1;
}

void Gun::stepBolt(engine::Animation& animation) {
    // Without a bolt animation the round is chambered at once.
    engine::ClipState* bolt = animation.state(BoltPose);
    const float progress = bolt ? progressOf(*bolt) : 1;
    if (bolt && progress < 1) animation.play(animation.defaultClip);
    // The boltout flag lets one casing out per shot although this test holds on many frames. It
    // stands before the chambering step so that a long frame jumping straight to the end still
    // throws the casing.
    if (progress > BoltTime && !Shell.empty() && ShellSpawn && !boltout) {
        throwShell();
        boltout = true;
        rollView({0, 0, -5}, 0.1f);
    }
    if (progress > BoltDone) {
        gunState = Ready;
        AmmoIn = 1;
        animation.crossFade(IdlePose, IdleFade);
    }
}

void Gun::startReload(engine::Animation& animation) {
    // With no reload animation or no reserve the state falls back to Ready. If the rifle is empty,
    // stepState asks again on the next frame, so a reserve filled later is picked up without
    // another call.
    if (!animation.state(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
        gunState = Ready;
        return;
    }
    animation.defaultClip = ReloadPose;
    animation.crossFade(ReloadPose, PoseFade);
    gunState = Reloading;
    Zooming = false;
    playSound("Sounds/SniperBolt", nullptr);
}

void Gun::stepReload(engine::Animation& animation) {
    engine::ClipState* reload = animation.state(ReloadPose);
    if (!reload) {
        gunState = Ready;
        return;
    }
    if (animation.defaultClip != ReloadPose) {
        animation.defaultClip = ReloadPose;
        animation.crossFade(ReloadPose, PoseFade);
    }
    // AmmoIn is not touched here. A chamber emptied before the reload is still 0 in Ready, so the
    // bolt follows and a refill of 30 ends as 29 in the magazine and 1 chambered.
    if (progressOf(*reload) > ReloadDone) {
        gunState = Ready;
        refill();
        if (Clip >= 1) animation.crossFade(IdlePose, IdleFade);
    }
}

// Assigns Clip instead of adding to it, relying on reloads starting with an empty magazine. With
// ClipSize 30, a reserve of 90 leaves 60, while a reserve of 20 loads 20 and leaves 0.
void Gun::refill() {
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack < ClipSize) {
        Clip = AmmoPack;
        AmmoPack = 0;
    } else {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
    }
}

// ---- sway and overlay ----

void Gun::onPhysicsStep() {
    const FPSController* look = FPSmotor.get();
    if (!look || !Active) return;
    const CharacterMotor* motor = look->motor.get();
    // Half the motor's velocity, so the thresholds of 1 and 2 below stand for 2 and 4 units per
    // second. Without a motor the rifle sways as if standing.
    const float speed =
        std::clamp(motor ? engine::math::length(motor->velocity()) * 0.5f : 0.0f, 0.0f, 10.0f);
    // At rest the frequency of 0 freezes the sine at 0 and the cosine at 1, so the target is a
    // fixed point 0.015 above the rest position.
    float amplitude = 0.05f, frequency = 0;
    if (speed > 2) {
        amplitude = 0.2f;
        frequency = 1.4f;
    } else if (speed >= 1) {
        amplitude = 0.1f;
        frequency = 1;
    }
    const engine::Time& time = engine().time();
    const auto t = static_cast<float>(time.now());
    // The sideways swing runs at half the rate of the vertical one, so the model traces a figure
    // of eight while moving.
    const float c = std::cos(frequency * t * 10), s = std::sin(frequency * t * 5);
    engine::Transform& model = transform();
    const Vec3 target = positionTemp + Vec3(amplitude * s * 0.2f, amplitude * c * 0.3f, 0);
    // Moves a fraction of the way per step, 8 % at a step of 0.02 s. This same pull raises the
    // rifle from the lowered position that onWake and SetActive give it.
    model.setLocalPosition(math::lerp(model.localPosition(), target, time.fixedStep() * 4));
    // Tilts the model with the turn of the view and rolls it up to 7 times the sideways direction;
    // the slerp below makes it trail behind.
    const Vec3 lean(look->rotationDif.x, look->rotationDif.y, look->direction.x * 7);
    const engine::Quat turned = math::fromEuler(math::toEuler(rotationTemp) + lean);
    model.setLocalRotation(math::slerp(model.localRotation(), turned, time.fixedStep() * 3));
}

void Gun::onOverlay() {
    // A rifle whose camera is missing or not live draws neither picture.
    if (!Active || !cameraEnabled()) return;
    if (!Zooming)
        rifle_overlay::drawCrosshair(engine(), CrosshairImg);
    else
        rifle_overlay::drawCentredSquare(engine(), CrosshairZoom, rifle_overlay::screen(engine()).y);
}

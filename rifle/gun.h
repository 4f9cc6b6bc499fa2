#pragma once
// The sniper rifle on its model: fires bullet objects from the middle of the view, runs the
// bolt and reload cycle with the model's animation, counts ammunition, steps through the scope
// magnifications and drives the view camera's field of view, tells the look controller how hard
// to kick, sways the model and draws the crosshair or the scope picture.
//
// The rifle's state (gunState):
//   0 ready       a shot may leave; an empty chamber starts the bolt (or a reload)
//   1 fired       cooling down for CooldownTime after the shot
//   2 bolt        the bolt animation runs; the casing flies out at BoltTime of it
//   3 reload due  the reload starts when there is something to load
//   4 reloading   the magazine is refilled at 80 % of the reload animation

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class AudioSource;
class Camera;
class SceneObject;
} // namespace engine
class FPSController;

class Gun : public engine::Component {
public:
    static bool shot; // raised by every shot; cleared when a mission starts

    bool Active = true;                          // the selected rifle: fires, zooms, draws
    engine::TemplateRef Bullets;                 // bullet object made per pellet
    float LifeTimeBullet = 5;                    // seconds a bullet lives at most
    engine::TemplateRef Shell;                   // spent casing thrown out by the bolt (rigid body)
    engine::Ref<engine::SceneObject> ShellSpawn; // where casings appear; thrown along its right axis
    engine::Ref<engine::Camera> NormalCamera;    // the view camera whose field of view the rifle drives
    float FireRate = 0.2f;                       // seconds between two shots at least
    float KickPower = 10;                        // degrees of upward kick per shot
    std::vector<float> ZoomFOVLists;             // field of view of each magnification, degrees
    int IndexZoom = 0;                           // current magnification
    engine::Vec2 Offset{0, 0};                   // aim correction, thousandths of the forward vector
    float CooldownTime = 0.8f;                   // seconds after a shot before the bolt is worked
    float BoltTime = 0.35f;                      // 0..1 of the bolt animation where the casing flies
    engine::PictureRef CrosshairImg;             // drawn when not zoomed
    engine::PictureRef CrosshairZoom;            // scope picture drawn when zoomed
    bool HideGunWhileZooming = true;             // the weapon-model camera is off while zoomed
    engine::SoundRef SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart,
        SoundReloadEnd;                           // unused slots
    float MouseSensitive = 1;                     // pointer sensitivity handed on when not zoomed
    bool Zooming = false;                         // the scope is up
    bool SemiAuto = false;                        // no bolt between shots
    bool InfinityAmmo = true;                     // reloads never use up the reserve
    int BulletNum = 1;                            // bullets per shot
    int Spread = 0;                               // scatter per shot, thousandths
    int Clip = 30;                                // cartridges in the magazine, the chambered one not counted
    int ClipSize = 30;                            // magazine capacity
    int AmmoIn = 1;                               // chambered cartridge: 1 or 0
    int AmmoPack = 90;                            // reserve outside the magazine
    int AmmoPackMax = 90;                         // reserve capacity (configuration only)
    float MouseSensitiveZoom = 0.5f;              // pointer sensitivity handed on while zoomed
    bool boltout = false;                         // this bolt cycle's casing has been thrown
    float timefire = 0;                           // game time of the last shot, for FireRate
    int gunState = 0;                             // see the table above
    engine::Ref<engine::AudioSource> audiosource; // the rifle's own source, found at start
    float fovTemp = 60;                           // unzoomed field of view, degrees
    float cooldowntime = 0;                       // game time of the last shot, for CooldownTime
    engine::Quat rotationTemp{1, 0, 0, 0};        // rest local rotation of the model
    engine::Vec3 positionTemp{0, 0, 0};           // rest local position of the model
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    engine::Ref<FPSController> FPSmotor; // the rig's look controller, found at start

    void Shoot();
    void Reload();
    void Zoom();
    void ZoomToggle();
    void ZoomDelta(int plus);
    void OffsetAdjust(engine::Vec2 adj);
    void SetActive(bool active);

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onOverlay() override;

    float now() const;
    bool cameraEnabled() const; // NormalCamera is set and draws
    void fireBullet();          // one pellet from the middle of the view
    void throwShell();
    void stepState(engine::Animation& animation);
    void startBolt(engine::Animation& animation);
    void stepBolt(engine::Animation& animation);
    void startReload(engine::Animation& animation);
    void stepReload(engine::Animation& animation);
    void refill();
    void followZoom();
    void rollView(engine::Vec3 roll, float kick); // only with the scope up
    void playSound(const char* path, const char* line);

    bool woken_ = false; // the rest pose has been taken
};

#pragma once
// The action camera's presets: what each does when its bullet is fired, when the launch ray or
// predicted path finds a target, and when the look-ahead finds one. Each detection ends with the
// base behaviour. "Slow motion S for T" is a slow-motion window of T real seconds easing towards
// S ("at once": the scale jumps to S); "a shot of T" runs the camera for T real seconds.
//
//   AP_BulletFollowPreset  fired: trail the bullet, zoomed in to 15 degrees, camera off
//                          launch (no shot yet): camera on, 3 units behind the bullet and 0.4
//                            to the side, a shot of 10 s, slow motion 0.4 for 3 s at once
//                          look-ahead: the same trailing shot, slow motion 0.01 for 10 s
//   AP_HitSlowPreset and   fired: 20 degrees, camera to the bullet
//   AP_SlowHitPreset       launch (no shot yet): slow motion 0.5 for 0.3 s
//                          look-ahead: watch the hit point from Length back along the view,
//                            slow motion 0.02 for 3 s at once, a shot of 3 s, ease to 35 degrees
//   AP_FastHit             fired and launch: as AP_HitSlowPreset
//                          look-ahead: watch the target's object from Length back, slow motion
//                            0.2 for 0.2 s, a shot of 2 s
//   AP_Slowmotion          fired: nothing followed, 20 degrees
//                          launch (no shot yet): trail from beside and behind the bullet, slow
//                            motion 0.1 for 1 s (the camera itself stays off)

#include "ballistics/as_action_preset.h"

class AP_BulletFollowPreset : public AS_ZoomedPreset {
public:
    bool detected = false; // its launch detection has started a shot for the current bullet

    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;

private:
    void trail(AS_Bullet& bullet);
};

class AP_HitSlowPreset : public AS_ZoomedPreset {
public:
    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

// The same preset under its second name.
class AP_SlowHitPreset : public AP_HitSlowPreset {};

class AP_FastHit : public AP_HitSlowPreset {
public:
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

class AP_Slowmotion : public AS_ZoomedPreset {
public:
    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

#pragma once
// The slow-motion bullet camera. It sits on its own object with its own camera, normally off.
// While enabled it owns the game's time scale: every frame it eases the scale halfway towards its
// target and keeps the physics step proportional to it, so slow motion stays smooth. Each new
// bullet asks it for a preset (GetPresets); the preset then starts shots (setTarget: every other
// camera and listener off, this one on), places the camera and slows time. ClearTarget ends a
// shot and gives every camera and listener back the state it had.
//
// Durations here are real seconds, so shots and slow-motion windows end on schedule whatever
// the time scale; time spent in a held pause does not count, and a held pause keeps the scale 0.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <vector>

namespace engine {
class AudioListener;
struct RayHit;
class Camera;
class Light;
} // namespace engine

class AS_ActionPreset;

class AS_ActionCamera : public engine::Component {
public:
    std::vector<engine::Ref<AS_ActionPreset>> ActionPresets; // one is chosen per bullet
    float FOVTarget = 0;                                     // degrees the field of view eases towards
    engine::Ref<engine::SceneObject> ObjectLookAt;           // the look-at point follows it while set
    engine::Ref<engine::SceneObject> ObjectFollowing;        // cleared when a shot ends
    engine::Ref<engine::SceneObject> ObjectLookAtRoot;       // the detected target's root
    engine::Vec3 PositionHit{0};                             // kept for scenes that set it; not used
    engine::Vec3 PositionLookAt{0};                          // kept for scenes that set it; not used
    float Raduis = 5;                                        // kept for scenes that set it; not used
    float TimeDuration = 2;                                  // real seconds of the current shot
    float SlowTimeDuration = 2;                              // real seconds of the current slow-motion window
    int PresetIndex = 0;                                     // the preset used when RandomIndex is off
    bool RandomIndex = true;                                 // a random preset for each bullet
    bool InAction = false;                                   // a shot is running
    bool Detected = false;                                   // the current bullet has reported a target
    bool HitTarget = false;                                  // while false, a spent bullet ends the shot
    float TimeChangeSpeed = 10;                              // kept for scenes that set it; not used
    static float initialFixedTimeStep;                       // physics step length when the camera started
    float timeTemp = 0;                                      // real time the current shot started
    float slowtimeTemp = 0;                     // real time the current slow-motion window started
    std::vector<bool> cameraEnabledTemp;        // each camera's state when this one took over
    std::vector<bool> audiolistenerEnabledTemp; // and that of its object's listener
    float timeScaleTarget = 1;
    bool cameraTemp = false;                       // this camera has switched the others off
    bool Follow = false;                           // trail the look-at point
    float Length = 15;                             // world units behind the look-at point
    float LengthMult = 0;                          // times Length; 1 after the first ClearTarget
    float lengthCast = 0;                          // Length × LengthMult, shortened by walls
    float Damping = 10;                            // position blend per frame; 1 or more snaps
    int IgnoreCameraLayer = 11;                    // layer the camera's collision rays pass through
    float ColliderOffset = 1;                      // world units of extra reach of the wall ray
    engine::Ref<engine::Light> SpotLight;          // on exactly while this camera is
    engine::Ref<engine::Camera> MainCamera;        // this object's camera, from start
    bool timeSetByASK = false;                     // a slow-motion window runs
    float fovTemp = 0;                             // rest field of view, degrees
    std::vector<engine::Ref<engine::Camera>> cams; // the cameras found when this one took over
    engine::Vec3 CameraOffset{0};                  // world-space offset of the camera position
    engine::Vec3 cameraPosition{0};                // where the camera is moved
    engine::Vec3 LookAtOffset{0};                  // offset of the aim point from the look-at point
    engine::Vec3 lookAtPosition{0};
    bool CollisionEnabled = true;      // walls may push the camera in
    bool onWallCollision = false;      // a wall stands between the look-at point and the camera
    bool HaveAnotherTimeSytem = false; // leave the time scale alone outside slow-motion windows

    // The preset for a new bullet, or null when there is none.
    AS_ActionPreset* GetPresets();

    // ---- shots ----
    void setTarget();                  // start a shot: the other cameras off, this one on
    void ClearTarget();                // end a shot and give the other cameras back
    void CameraActive();               // record every camera and listener, then switch them off
    void CameraRestore();              // give each recorded camera and listener its state back
    void ActionBullet(float duration); // a shot of `duration` real seconds, collision on
    void SetPosition(engine::Vec3 position, bool blend);         // blend: only retarget, don't move now
    void SetPositionDistance(engine::Vec3 position, bool blend); // Length × LengthMult back along the view
    void SetLookAtPosition(engine::Vec3 point); // look at a fixed point, dropping ObjectLookAt
    void SetFOV(float target, bool blend);
    void ResetFOV();

    // ---- time ----
    void Slowmotion(float scale, float duration);     // a slow-motion window towards `scale`
    void SlowmotionOnce(float scale, float duration); // the same unless `scale` is the target already
    void SlowmotionNow(float scale, float duration);  // the same, and the time scale at once
    void TimeSet(float scale);                        // a new target; the window's end is not renewed
    void TimeSetNow(float scale);                     // a new target and the time scale at once

    // The unit vector pointing from `to` to `from`.
    static engine::Vec3 Direction(engine::Vec3 from, engine::Vec3 to);

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;

    void TimeUpdate();
    void cameraUpdate();
    void cameraCollision();
    engine::Vec3 trailingPosition() const; // Length × LengthMult back from the look-at point
    void applyTimeScale(float scale);      // the scale and the physics step that goes with it
    float realNow() const;
    bool collidesWithCamera(const engine::RayHit& hit) const;

    std::vector<engine::Ref<engine::AudioListener>> listeners_; // beside cams: each one's listener
};

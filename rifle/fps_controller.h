#pragma once
// The look controller of the player rig: turns the view from the look touchpad, adds the
// rifle's kick and the short roll of the bolt, bobs the view camera as the body moves, and
// switches the weapon-model camera off while the scope is up. Angles are degrees.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class SceneObject;
} // namespace engine
class CharacterMotor;

class FPSController : public engine::Component {
public:
    engine::Ref<CharacterMotor> motor;                // found on the rig at start
    engine::Vec2 mouseDirection{0, 0};                // pointer turn input of this frame
    engine::Ref<engine::Camera> FPSCamera;            // the view camera; else the first camera under the rig
    engine::Ref<engine::SceneObject> FPSmain;         // what turns; the rig itself when not set
    engine::Ref<engine::Camera> GunView;              // the camera that draws the weapon model
    float sensitivityXMult = 1, sensitivityYMult = 1; // written by the rifle; no effect on the view
    float sensitivityX = 15, sensitivityY = 15;       // pointer sensitivities; no effect on the view
    float minimumX = -360, maximumX = 360;            // yaw limits
    float minimumY = -60, maximumY = 60;              // pitch limits
    float delayMouse = 3;                             // configuration only
    float noiseX = 0.1f, noiseY = 0.1f;               // aim-noise amplitudes; no effect on the view
    bool Noise = false;                               // aim noise on (set by the rifle while zoomed)
    float rotationX = 0, rotationY = 0;               // current yaw and pitch of the view
    float rotationXtemp = 0, rotationYtemp = 0;       // pointer accumulators; no effect on the view
    engine::Quat originalRotation{1, 0, 0, 0};        // rest local rotation of what turns
    float noisedeltaX = 0, noisedeltaY = 0;           // aim-noise offsets; no effect on the view
    float stunY = 0;                                  // extra pitch (kick), decays each frame
    float breathHolderValtarget = 1;                  // target of the breath factor
    float breathHolderVal = 1;                        // breath factor of the aim noise
    engine::Vec3 direction{0, 0, 0};                  // last movement input
    engine::Vec3 rotationDif{0, 0, 0};                // change of the view camera's Euler angles last frame
    engine::Vec3 lastRotation{0, 0, 0};               // view camera's Euler angles at the end of last frame
    engine::Vec3 localCameraPositionTemp{0, 0, 0};    // rest local position of the view camera
    engine::Quat localCameraRotationTemp{1, 0, 0, 0}; // rest local rotation of the view camera
    engine::Vec3 localCameraRotationOffset{0, 0, 0};  // extra camera rotation that decays to zero

    void HideGun(bool visible);
    void Move(engine::Vec3 directionVector);
    void Jump(bool jump);
    void Aim(engine::Vec2 pointer);
    void Boost(float mult);
    void Holdbreath(float target);
    void Stun(float degrees);
    void CameraForceRotation(engine::Vec3 euler);
    static float ClampAngle(float angle, float min, float max);

private:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    engine::SceneObject& turned() const; // FPSmain, or the rig
    void updateAimNoise();
};

/*
 * Turns the player's view from the look pad, passes movement to the motor and bobs the camera. The
 * message handlers only store values or forward them; the frame and physics steps then apply them
 * and let them fade. The frame step turns the rig through yaw and pitch, while the physics step
 * moves the camera around the local pose saved at the start. The two work on separate transforms
 * when the camera is a child of the turned object.
 */
#include "rifle/fps_controller.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/input/touch_pad.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "rifle/character_motor.h"
#include "rifle/look_pad_response.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(FPSController,
                   FIELD(motor),
                   FIELD(mouseDirection),
                   FIELD(FPSCamera),
                   FIELD(FPSmain),
                   FIELD(GunView),
                   FIELD(sensitivityXMult),
                   FIELD(sensitivityYMult),
                   FIELD(sensitivityX),
                   FIELD(sensitivityY),
                   FIELD(minimumX),
                   FIELD(maximumX),
                   FIELD(minimumY),
                   FIELD(maximumY),
                   FIELD(delayMouse),
                   FIELD(noiseX),
                   FIELD(noiseY),
                   FIELD(Noise),
                   FIELD(rotationX),
                   FIELD(rotationY),
                   FIELD(rotationXtemp),
                   FIELD(rotationYtemp),
                   FIELD(originalRotation),
                   FIELD(noisedeltaX),
                   FIELD(noisedeltaY),
                   FIELD(stunY),
                   FIELD(breathHolderValtarget),
                   FIELD(breathHolderVal),
                   FIELD(direction),
                   FIELD(rotationDif),
                   FIELD(lastRotation),
                   FIELD(localCameraPositionTemp),
                   FIELD(localCameraRotationTemp),
                   FIELD(localCameraRotationOffset),
                   MESSAGE(HideGun),
                   MESSAGE(Jump),
                   MESSAGE(Boost),
                   MESSAGE(Holdbreath),
                   MESSAGE(Stun));

using engine::Vec3;
namespace math = engine::math;

namespace {
const Vec3 Left{-1, 0, 0}; // pitching about it raises the view
} // namespace

// The one place that picks what turns, so walking direction and view rotation refer to the same
// object.
engine::SceneObject& FPSController::turned() const {
    return FPSmain ? *FPSmain : object();
}

void FPSController::HideGun(bool visible) {
    if (engine::Camera* camera = GunView.get()) camera->setEnabled(visible);
}

void FPSController::Move(Vec3 directionVector) {
    // Keeps the raw input; the motor gets the shaped one. An input of length 0.5 becomes 0.25, and
    // anything longer than 1 is cut to 1.
    direction = directionVector;
    const float length = engine::math::length(directionVector);
    // Small stick deflections move gently: the speed grows with the square of the input.
    if (length > 0)
        directionVector = directionVector / length * (std::min(1.0f, length) * std::min(1.0f, length));
    // Turned into world space with the rotation at the time of the call, so Move has to be called
    // again for walking to follow a turning view.
    if (CharacterMotor* m = motor.get())
        m->inputMoveDirection = math::rotate(turned().transform().rotation(), directionVector);
}

void FPSController::Jump(bool jump) {
    if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

void FPSController::Aim(engine::Vec2 pointer) {
    mouseDirection = pointer;
}

// The boost fades back to 1 in onFrame, so a lasting sprint needs repeated calls.
void FPSController::Boost(float mult) {
    if (CharacterMotor* m = motor.get()) m->boostMults = mult;
}

void FPSController::Holdbreath(float target) {
    breathHolderValtarget = target;
}

// Replaces the current kick instead of adding to it. It stays apart from rotationY, so the aim
// returns to where it was as the kick fades.
void FPSController::Stun(float degrees) {
    stunY = degrees;
}

void FPSController::CameraForceRotation(Vec3 euler) {
    localCameraRotationOffset = euler;
}

// Takes off at most one turn before clamping: 370 becomes 10, but 800 becomes 440 and ends at the
// upper limit if that is lower.
float FPSController::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void FPSController::onStart() {
    if (!FPSCamera) FPSCamera = getComponentInTree<engine::Camera>();
    // This pose is the centre of the bob and the camera's resting rotation, so it must be read
    // before the first physics step moves the camera.
    if (const engine::Camera* camera = FPSCamera.get()) {
        localCameraPositionTemp = camera->transform().localPosition();
        localCameraRotationTemp = camera->transform().localRotation();
    }
    if (!motor) motor = getComponent<CharacterMotor>();
    // Keeps collisions from turning the body, leaving rotation to this component.
    if (auto* body = getComponent<engine::RigidBody>()) body->freezeRotation = true;
    // Yaw and pitch are both measured from this rotation, so a rig placed facing any way starts at
    // 0.
    originalRotation = turned().transform().localRotation();
}

void FPSController::updateAimNoise() {
    // Kept for aim sway: the breath factor calms the noise while the player holds breath.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
    engine::Random& random = engine().random();
    if (Noise) {
        // Moves a tenth of the way to a fresh random value each frame. With a breath factor of 0
        // that value is 0, and the noise dies away.
        noisedeltaX += (random.range(-noiseX, noiseX) * breathHolderVal - noisedeltaX) / 10;
        noisedeltaY += (random.range(-noiseY, noiseY) * breathHolderVal - noisedeltaY) / 10;
    } else {
        noisedeltaX = noisedeltaY = 0;
    }
    const float dt = engine().time().delta();
    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult * dt + noisedeltaX;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult * dt + noisedeltaY;
}

void FPSController::onFrame() {
    const engine::Time& time = engine().time();
    // Eases by the frame's share of a second: a boost of 2 after a frame of 0.02 seconds is 1.98.
    if (CharacterMotor* m = motor.get()) m->boostMults += (1 - m->boostMults) * time.delta();
    // Loses a twentieth per frame, whatever the frame's length: 10 goes to 9.5, then 9.025.
    stunY += (0 - stunY) / 20;
    updateAimNoise();

    if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
    if (const engine::Input* input = engine().module<engine::Input>()) {
        const engine::TouchControls& touch = input->touchControls();
        // Fitted every frame, since the field of view and the screen height can change during
        // play.
        if (engine::TouchPad* pad = touch.pad("MouseLook"))
            if (const engine::Camera* camera = FPSCamera.get())
                look_pad::fit(*pad, camera->fieldOfView, input->screenSize().y);
        // Scaled by the game's time scale, so the view stands still at 0 and turns at half rate at
        // 0.5.
        rotationX += touch.axis("MouseLook", "Horizontal") * time.scale();
        rotationY += touch.axis("MouseLook", "Vertical") * time.scale();
    }
    // The stored angles are clamped, not just the result, so pushing on against a limit builds up
    // nothing to undo when the player turns back.
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);

    // Rebuilt from the starting rotation each frame, so rounding errors don't pile up. Yaw comes
    // before pitch in the product, which keeps the pitch axis level with the rig. The stun is
    // added after clamping and may carry the view past maximumY.
    turned().transform().setLocalRotation(originalRotation * math::angleAxis(rotationX, math::Up) *
                                          math::angleAxis(rotationY + stunY, Left));

    if (const engine::Camera* camera = FPSCamera.get()) {
        const Vec3 euler = camera->transform().rotationDegrees();
        rotationDif = euler - lastRotation;
        lastRotation = euler;
    }
}

void FPSController::onPhysicsStep() {
    const engine::Time& time = engine().time();
    const CharacterMotor* m = motor.get();
    // Halved before the thresholds: walking at 4 gives 2 and the slow bob, while anything above 6
    // gets the fast, wider one.
    const float speed = m ? engine::math::length(m->velocity()) * 0.5f : 0;
    // At frequency 0 the sine is 0 and the cosine 1, so a standing player's camera settles 0.3
    // above its saved position.
    float frequency = 0, amplitude = 1;
    if (speed > 3) {
        frequency = 1.8f;
        amplitude = 2;
    } else if (speed > 1) {
        frequency = 1;
    }
    const float dt = time.delta();
    // Fades before the camera check, so a forced rotation runs out even while there is no camera.
    localCameraRotationOffset = math::lerp(localCameraRotationOffset, Vec3(0), dt * 3);
    engine::Camera* view = FPSCamera.get();
    if (!view) return;

    const auto now = static_cast<float>(time.now());
    // The sideways sway runs at half the rate of the rise and fall, giving two bobs for each full
    // sway.
    const float c = std::cos(frequency * now * 10), s = std::sin(frequency * now * 5);
    engine::Transform& camera = view->transform();
    // Eased from the current position, so changing between standing, walking and running doesn't
    // make the camera jump.
    camera.setLocalPosition(
        math::lerp(camera.localPosition(),
                   localCameraPositionTemp + Vec3(amplitude * s * 0.2f, amplitude * c * 0.3f, 0), dt * 3));
    // The forced offset is added to the saved rotation, not the current one, so repeated steps
    // don't build it up.
    const engine::Quat rest =
        math::fromEuler(math::toEuler(localCameraRotationTemp) + localCameraRotationOffset);
    camera.setLocalRotation(math::slerp(camera.localRotation(), rest, dt * 3));
}

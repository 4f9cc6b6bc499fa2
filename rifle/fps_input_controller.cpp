/*
 * Polls the engine's input module once a frame and hands the result to two components of the rig.
 * The look controller receives pointer, movement, jump and breath values; the rifle holder
 * receives calls to fire, zoom, reload, switch and nudge. Both are looked up at wake, and a
 * reference keeps its earlier value when the lookup finds nothing. Either may be absent, and its
 * half of the frame is then skipped.
 */
#include "rifle/fps_input_controller.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "rifle/character_motor.h"
#include "rifle/fps_controller.h"
#include "rifle/gun_handdle.h"
#include "rifle/mouse_lock.h"

REGISTER_COMPONENT(FPSInputController,
                   FIELD(gunHanddle),
                   FIELD(FPSmotor));

namespace {
constexpr float SprintBoost = 1.7f;

// The aim-correction keys and the nudge each gives, thousandths of the forward vector.
struct OffsetKey {
    const char* key;
    engine::Vec2 nudge;
};
constexpr OffsetKey OffsetKeys[] = {{"z", {0, -1}}, {"x", {0, 1}}, {"c", {-1, 0}}, {"v", {1, 0}}};
} // namespace

void FPSInputController::onWake() {
    if (auto* look = getComponent<FPSController>()) FPSmotor = look;
    if (auto* holder = getComponent<GunHanddle>()) gunHanddle = holder;
}

void FPSInputController::onStart() {
    MouseLock::MouseLocked(true);
}

void FPSInputController::onFrame() {
    const engine::Input* input = engine().module<engine::Input>();
    if (!input) return;
    if (FPSController* look = FPSmotor.get()) {
        look->Aim({input->axis("Mouse X"), input->axis("Mouse Y")});
        look->Move({input->axis("Horizontal"), 0, input->axis("Vertical")});
        look->Jump(input->buttonHeld("Jump"));
        const bool sprint = input->keyHeld("left shift");
        if (CharacterMotor* motor = look->motor.get(); sprint && motor) motor->boostMults = SprintBoost;
        // Written on both outcomes, so letting go of the key puts the target back to 1 on the next
        // frame.
        look->breathHolderValtarget = sprint ? 0 : 1;
    }
    GunHanddle* holder = gunHanddle.get();
    if (!holder) return;
    // Polled as held, so Shoot is called on each frame of the press. The scope reacts to the press
    // alone, since Zoom called on each held frame would act again and again.
    if (input->buttonHeld("Fire1")) holder->Shoot();
    if (input->buttonPressed("Fire2")) holder->Zoom();
    const float wheel = input->axis("Mouse ScrollWheel");
    // Just the sign of the wheel counts: a fast spin of 3 and a slow one of 0.1 both give one step
    // in a frame.
    if (wheel < 0) holder->ZoomAdjust(-1);
    if (wheel > 0) holder->ZoomAdjust(1);
    if (input->keyPressed("r")) holder->Reload();
    if (input->keyPressed("q")) holder->SwitchGun();
    for (const OffsetKey& k : OffsetKeys)
        if (input->keyPressed(k.key)) holder->OffsetAdjust(k.nudge);
}

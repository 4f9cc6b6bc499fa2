#pragma once
// The keyboard-and-mouse binding of the player rig: walking, sprinting with held breath, firing,
// the scope and its magnification, reloading, switching rifles and nudging the aim correction.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class FPSController;
class GunHanddle;

class FPSInputController : public engine::Component {
public:
    engine::Ref<GunHanddle> gunHanddle;  // found on the rig at wake
    engine::Ref<FPSController> FPSmotor; // found on the rig at wake

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;
};

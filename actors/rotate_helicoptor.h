#pragma once
// A helicopter's rotor: 20 degrees about its own z axis every physics step.

#include "engine/core/component.h"

class Rotate_helicoptor : public engine::Component {
private:
    void onPhysicsStep() override;
};

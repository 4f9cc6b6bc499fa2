#pragma once
// Sends a fresh ragdoll off with a velocity: every body on its object and below it starts with
// `startingVelocity`.

#include "engine/core/component.h"
#include "engine/core/math.h"

class RagdollForce : public engine::Component {
public:
    engine::Vec3 startingVelocity{0, 0, 0}; // world units per second

private:
    void onStart() override;
};

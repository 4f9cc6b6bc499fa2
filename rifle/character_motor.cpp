#include "rifle/character_motor.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/character_body.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

REGISTER_COMPONENT(CharacterMotor,
                   FIELD(walkSpeed),
                   FIELD(jumpSpeed),
                   FIELD(boostMults),
                   FIELD(inputMoveDirection),
                   FIELD(inputJump));

namespace {
// A small downward speed kept while standing, so the body stays pressed onto slopes and steps.
constexpr float GroundHold = 1;
} // namespace

engine::CharacterBody* CharacterMotor::controller() const {
    return getComponent<engine::CharacterBody>();
}

engine::Vec3 CharacterMotor::velocity() const {
    const engine::CharacterBody* body = controller();
    return body ? body->velocity() : engine::Vec3(0);
}

void CharacterMotor::onFrame() {
    engine::CharacterBody* body = controller();
    const float dt = engine().time().delta();
    if (!body || dt <= 0) return;

    // The direction comes turned by the view, pitch included: walking never climbs into the air.
    engine::Vec3 level(inputMoveDirection.x, 0, inputMoveDirection.z);
    const float amount = std::min(1.0f, engine::math::length(inputMoveDirection));
    level = engine::math::normalizedOrZero(level) * amount * walkSpeed * boostMults;

    if (body->isGrounded()) {
        fallSpeed_ = inputJump ? jumpSpeed : -GroundHold;
    } else {
        fallSpeed_ += engine::PhysicsWorld::of(engine()).gravity().y * dt;
    }
    body->move(engine::Vec3(level.x, fallSpeed_, level.z) * dt);
    if (body->isGrounded() && fallSpeed_ < -GroundHold) fallSpeed_ = -GroundHold;
}

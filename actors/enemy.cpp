/*
 * Runs a wanderer as a small state machine on top of a character body. Each frame may draw a new
 * goal and state, then checks the ground, turns the object, blends the wander direction and hands
 * one combined step to the body. moveDirection carries the direction from frame to frame, while
 * fallvelocity carries the fall separately. Waking adds the body and the death handler, so onStart
 * can look up the body.
 */
#include "actors/enemy.h"

#include "ballistics/damage_manager.h"
#include "engine/anim/animation.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/character_body.h"
#include "engine/physics/physics_world.h"

REGISTER_COMPONENT(Enemy,
                   FIELD(GravityMult),
                   FIELD(Slip),
                   FIELD(fallvelocity),
                   FIELD(moveDirection),
                   FIELD(Myself),
                   FIELD(Speed),
                   FIELD(footstepSound),
                   FIELD(targetPosition),
                   FIELD(timethink),
                   FIELD(RunPose),
                   FIELD(IdlePose),
                   FIELD(state),
                   FIELD(characterController),
                   FIELD(DistanceToGround),
                   FIELD(isGrounded));

void Enemy::onWake() {
    if (!getComponent<engine::CharacterBody>()) object().addComponent<engine::CharacterBody>();
    requireDeathHandler();
}

// Virtual and called from onWake, so a derived wanderer can replace the handler that gets added.
void Enemy::requireDeathHandler() {
    if (!getComponent<DamageManager>()) object().addComponent<DamageManager>();
}

void Enemy::onStart() {
    engine::SceneObject* driven = Myself ? Myself.get() : &object();
    Myself = driven;
    characterController = getComponent<engine::CharacterBody>();
    if (auto* animation = driven->getComponent<engine::Animation>()) animation->playQueued(IdlePose);
}

void Enemy::onFrame() {
    const float dt = engine().time().delta();
    // Counted in frames, not seconds. It starts at 0, so the first frame decides; a draw of 100 is
    // counted down over the next 100 frames, and the frame after that decides again.
    if (timethink <= 0)
        decide();
    else
        timethink -= 1;
    isGrounded = GroundChecking();
    // Has to come before toGoal is worked out below: it sets the goal to the walker's own height,
    // which keeps the wander direction level.
    turnToGoal(dt);
    engine::Vec3 flat{moveDirection.x, 0, moveDirection.z};
    if (state == 0) {
        showPose(RunPose);
        const engine::Vec3 toGoal = engine::math::normalizedOrZero(targetPosition - transform().position());
        flat = engine::math::slerp(flat, toGoal, dt * Slip);
    } else {
        showPose(IdlePose);
        flat = engine::Vec3(0);
    }
    // Takes the fall speed from before this frame's update: at 60 frames a second and GravityMult
    // 1, the first airborne frame adds -1.5, which moves the body one frame later.
    moveDirection = {flat.x, fallvelocity, flat.z};
    if (isGrounded)
        fallvelocity = 0; // landed: the next fall starts from rest
    else
        fallvelocity += GravityMult * Gravity * dt;
    walk(dt);
}

void Enemy::decide() {
    engine::Random& random = engine().random();
    const int range = static_cast<int>(GoalRange);
    targetPosition.x = static_cast<float>(random.range(-range, range));
    targetPosition.y = 0;
    targetPosition.z = static_cast<float>(random.range(-range, range));
    timethink = random.range(100, 500);
    // The upper bound is exclusive, so this gives 0 or 1.
    state = random.range(0, 2);
}

void Enemy::turnToGoal(float dt) {
    engine::Transform& t = transform();
    targetPosition.y = t.position().y;
    const engine::Vec3 toGoal = targetPosition - t.position();
    // Already at the goal there is no direction to look along, so the rotation stays.
    if (engine::math::length(toGoal) <= 0) return;
    t.setRotation(engine::math::slerp(t.rotation(), engine::math::lookRotation(toGoal), dt * TurnRate));
}

void Enemy::showPose(const std::string& pose) {
    // Compares addresses, not text: it tells the RunPose member from IdlePose, so a fade starts
    // only on a change of state.
    if (shownPose_ == &pose) return;
    shownPose_ = &pose;
    if (auto* animation = Myself ? Myself->getComponent<engine::Animation>() : nullptr)
        animation->crossFade(pose, PoseFade);
}

void Enemy::walk(float dt) {
    engine::CharacterBody* body = characterController.get();
    if (!body || !body->enabled()) return;
    // At Speed 3 and 60 frames a second a full step is 0.05 units. The probe below starts
    // stepOffset above the next position and ends GroundProbe beneath it, so a drop of up to 1.5
    // still counts as ground.
    engine::Vec3 step{moveDirection.x * Speed * dt, 0, moveDirection.z * Speed * dt};
    // Where the next step would find no ground the wanderer holds still and only turns.
    if (engine::math::length(step) > 0 &&
        !groundBelow(transform().position() + step + engine::Vec3(0, body->stepOffset, 0),
                     body->stepOffset + GroundProbe))
        step = engine::Vec3(0);
    // Added after the edge test, so a walker held at an edge can still fall.
    step.y = moveDirection.y * dt;
    body->move(step);
}

bool Enemy::GroundChecking() {
    engine::Collider* collider = getComponent<engine::Collider>();
    if (!collider) return false;
    if (const engine::CharacterBody* body = characterController.get(); body && body->isGrounded())
        return true;
    return groundBelow(transform().transformPoint(collider->center), DistanceToGround + 0.1f);
}

bool Enemy::groundBelow(engine::Vec3 origin, float length) {
    // Takes all hits, since the ray may start inside this character's own collider, which the loop
    // has to skip.
    engine::PhysicsWorld::of(engine()).castRayAll(hits_, origin, {0, -1, 0}, length);
    for (const engine::RayHit& hit : hits_)
        if (hit.object != &object() && !hit.object->isDescendantOf(object())) return true;
    return false;
}

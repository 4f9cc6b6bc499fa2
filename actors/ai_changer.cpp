/*
 * Start parks the follower and plays the idle clip; each frame after `Gun::shot` is set runs the
 * countdown down and, once it is spent, drives the follower, while `running_` limits the run clip
 * to one request.
 */
#include "actors/ai_changer.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(AiChanger, FIELD(People), FIELD(delaytimer));

namespace {
constexpr float StartDelay = 1; // seconds
constexpr float RunSpeed = 2;   // world units per second
} // namespace

void AiChanger::onStart() {
    delaytimer = StartDelay;
    playOn(People.get(), "idle");
    if (BezierMover* mover = moverOn(People.get())) mover->setEnabled(false);
}

void AiChanger::onFrame() {
    if (!Gun::shot) return;
    delaytimer -= engine().time().delta();
    engine::SceneObject* people = People.get();
    if (delaytimer > 0 || !people) return;
    if (BezierMover* mover = moverOn(people)) {
        // Repeated every frame after the delay, so a speed or enabled state set elsewhere is
        // overwritten.
        mover->setEnabled(true);
        mover->speed = RunSpeed;
    }
    if (running_) return;
    running_ = true;
    playOn(people, "run");
}

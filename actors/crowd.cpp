/*
 * Drives a group's path speed and clip from the static flag Gun::shot, polled each frame.
 */
#include "actors/crowd.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/component_type.h"
#include "rifle/gun.h"

REGISTER_COMPONENT(Crowd, FIELD(crowds));

namespace {
constexpr float WalkSpeed = 0.5f; // world units per second
constexpr float RunSpeed = 2.5f;
} // namespace

void Crowd::onFrame() {
    engine::SceneObject* group = crowds.get();
    if (!group) return;
    const bool run = Gun::shot;
    if (BezierMover* mover = moverOn(group)) mover->speed = run ? RunSpeed : WalkSpeed;
    // Without paced_, a crowd that starts out walking would match running_'s initial false and
    // never get its clip.
    if (paced_ && running_ == run) return;
    paced_ = true;
    running_ = run;
    playOn(group, run ? "run" : "walk");
}

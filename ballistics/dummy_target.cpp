/*
 * Compares the target's rotation with the pose saved at the start and writes that pose back after
 * a wait. `hited` switches onFrame between its two states, looking for a turn and waiting.
 */
#include "ballistics/dummy_target.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/rigid_body.h"

REGISTER_COMPONENT(DummyTarget,
                   FIELD(Target),
                   FIELD(positionTemp),
                   FIELD(rotationTemp),
                   FIELD(timeTemp),
                   FIELD(hited));

namespace {
constexpr float KnockedOverDegrees = 0.5f;
} // namespace

void DummyTarget::onStart() {
    if (const engine::SceneObject* target = Target.get()) {
        positionTemp = target->transform().position();
        rotationTemp = target->transform().rotation();
    }
    timeTemp = static_cast<float>(engine().time().now());
}

void DummyTarget::onFrame() {
    engine::SceneObject* target = Target.get();
    if (!target) return;
    const engine::Time& time = engine().time();
    const float now = static_cast<float>(time.now());
    if (!hited) {
        // A body at rest on the ground turns by a hair as the solver settles it; that is no hit.
        if (engine::math::angle(target->transform().rotation(), rotationTemp) > KnockedOverDegrees) {
            hited = true;
            timeTemp = now;
        }
        return;
    }
    // The scale is read anew each frame, so changing it moves the end of the wait: a hit at 10 s
    // ends at 15 s at scale 1 and at 11 s at 0.2.
    if (now <= timeTemp + 5 * time.scale()) return;
    target->transform().setPosition(positionTemp);
    target->transform().setRotation(rotationTemp);
    // Standing again, not still falling.
    if (auto* body = target->getComponent<engine::RigidBody>()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    // The rotation equals `rotationTemp` again, so the next frame sees no new hit.
    hited = false;
}

/*
 * Turns the tyres every frame and, past a kill score, hands the bike from its path follower to
 * physics. The drop steps run again on each later frame, so they must stand repeating.
 */
#include "actors/bike.h"

#include "actors/actor_parts.h"
#include "actors/bezier_mover.h"
#include "engine/core/component_type.h"
#include "engine/physics/rigid_body.h"
#include "rifle/general.h"

REGISTER_COMPONENT(Bike, FIELD(tire1), FIELD(tire2), FIELD(bike), FIELD(rider));

namespace {
constexpr float TyreDegreesPerFrame = 8;
constexpr int DropAboveScore = 9; // one kill scores 10
} // namespace

void Bike::onFrame() {
    for (const auto* tyre : {&tire1, &tire2})
        if (engine::SceneObject* wheel = tyre->get()) wheel->transform().rotate({TyreDegreesPerFrame, 0, 0});
    engine::SceneObject* frame = bike.get();
    if (General::score <= DropAboveScore || !frame) return;
    if (BezierMover* mover = moverOn(frame)) mover->setEnabled(false);
    // Without this test every frame after the drop would try to add another body.
    if (!frame->getComponent<engine::RigidBody>())
        frame->addComponent<engine::RigidBody>()->useGravity = true;
}

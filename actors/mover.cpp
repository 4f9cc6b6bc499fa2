/*
 * Each frame the shared attack flag decides whether the agent is switched off or steered to the
 * goal, and the last request is remembered to spare needless path searches.
 */
#include "actors/mover.h"

#include "actors/attackers.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"

REGISTER_COMPONENT(Mover,
                   FIELD(Destination));

engine::NavAgent* Mover::agent() const {
    return getComponent<engine::NavAgent>();
}

void Mover::onStart() {
    Destination = engine().findWithTag("destination");
}

void Mover::onFrame() {
    engine::NavAgent* walker = agent();
    if (!walker) return;
    if (Attackers::attack) {
        walker->setEnabled(false);
        // Forgetting the request makes the walk start again after the attack even if the goal has
        // not moved.
        sent_ = false;
        return;
    }
    walker->setEnabled(true);
    const engine::SceneObject* goal = Destination.get();
    if (!goal) return;
    // A path is asked for only when the goal is new or has moved, not every frame.
    const engine::Vec3 at = goal->transform().position();
    // Measured from the last position asked for, so slow drift adds up: two moves of 0.3 make 0.6
    // and a new request.
    if (sent_ && engine::math::distance(at, sentTo_) < Resend) return;
    sent_ = walker->setDestination(at);
    sentTo_ = at;
}

void Mover::onDisable() {
    if (engine::NavAgent* walker = agent()) walker->setEnabled(false);
    sent_ = false;
}

/*
 * Registers the range's probes and records each handled hit with the current physics step count,
 * so tests can tell which hits shared a step.
 */
#include "ballistics/ballistics_test_support.h"

REGISTER_COMPONENT(range::ProbeHandler,
                   BASE(DamageManager));
REGISTER_COMPONENT(range::MessageProbe,
                   MESSAGE(ApplyDamage),
                   MESSAGE(DoHit));

namespace range {

void ProbeHandler::ApplyDamage(int damage, Vec3 velosity, float distance, int suffix) {
    calls.push_back({damage, velosity, distance, suffix, engine::PhysicsWorld::of(engine()).stepCount()});
}

} // namespace range

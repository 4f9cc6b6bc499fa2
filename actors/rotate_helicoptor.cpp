/*
 * Turns by a fixed angle per physics step, so frame rate does not set the speed.
 */
#include "actors/rotate_helicoptor.h"

#include "engine/core/component_type.h"

REGISTER_COMPONENT(Rotate_helicoptor);

namespace {
constexpr float DegreesPerStep = 20;
} // namespace

void Rotate_helicoptor::onPhysicsStep() {
    transform().rotate({0, 0, DegreesPerStep});
}

/*
 * Turns its object by Speed once per frame, unscaled by elapsed time.
 */
#include "ballistics/as_rotation.h"

#include "engine/core/engine.h"

REGISTER_COMPONENT(AS_rotation,
                   FIELD(Speed));

void AS_rotation::onFrame() {
    transform().rotate(Speed);
}

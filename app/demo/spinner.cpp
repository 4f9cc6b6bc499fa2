/*
 * Multiplying by the frame's delta makes the turning speed independent of frame rate.
 */
#include "app/demo/spinner.h"

#include "engine/core/engine.h"

REGISTER_COMPONENT(Spinner,
                   FIELD(degreesPerSecond));

void Spinner::onFrame() {
    transform().rotate(degreesPerSecond * engine().time().delta());
}

/*
 * Places the object at a random local offset while shake time remains, using up that time on each
 * call.
 */
#include "rifle/camera_shake.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"

REGISTER_COMPONENT(CameraSHake,
                   FIELD(camera1),
                   FIELD(shakeamount),
                   FIELD(shake),
                   FIELD(decreasefactor),
                   MESSAGE(Shake));

void CameraSHake::Shake() {
    if (shake > 0) {
        if (engine::SceneObject* shaken = camera1.get())
            shaken->transform().setLocalPosition(engine().random().insideUnitSphere() * shakeamount);
        // With a factor of 2, a shake of 1 lasts half a second.
        shake -= engine().time().delta() * decreasefactor;
    } else {
        shake = 0;
    }
}

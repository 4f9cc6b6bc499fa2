/*
 * Restores normal time at start, then activates the touch controls once half a second of frame
 * time has been counted down.
 */
#include "rifle/touch_gui_delay.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"

REGISTER_COMPONENT(TouchGuiDelay,
                   FIELD(touchSystem),
                   FIELD(timer));

void TouchGuiDelay::onStart() {
    engine().time().setScale(1);
    // Replaces any value the timer field was given.
    timer = 0.5f;
}

void TouchGuiDelay::onFrame() {
    timer -= engine().time().delta();
    if (timer > 0) return;
    if (engine::SceneObject* controls = touchSystem.get()) controls->setActive(true);
}

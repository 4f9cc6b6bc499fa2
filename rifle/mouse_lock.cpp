/*
 * Keeps the flag even when no engine or input module exists; otherwise the lock follows what
 * cursorHidden() reports after the request.
 */
#include "rifle/mouse_lock.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

bool MouseLock::mouseLocked = false;

void MouseLock::MouseLocked(bool locked) {
    mouseLocked = locked;
    engine::Engine* e = engine::Engine::tryCurrent();
    engine::Input* input = e ? e->module<engine::Input>() : nullptr;
    if (!input) return;
    input->setCursorHidden(locked);
    input->setCursorLocked(input->cursorHidden());
}

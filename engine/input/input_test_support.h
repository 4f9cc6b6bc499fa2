#pragma once
// System events built by hand for the input tests, and an engine with Input to feed them to.

#include "engine/input/input.h"
#include "tests/support/test_engine.h"

#include <SDL.h>

#include <memory>

namespace input_testing {

inline SDL_Event key(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = code;
    return e;
}

inline SDL_Event mouseButton(bool down, Uint8 button, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

inline SDL_Event wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// x and y are 0..1 of the screen, as the system gives them.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Axes and buttons are plain numbers so that tests can send ones no gamepad has.
inline SDL_Event padAxis(SDL_JoystickID pad, int axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event padButton(bool down, SDL_JoystickID pad, int button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event padDevice(bool added, Sint32 which) {
    SDL_Event e{};
    e.type = added ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = which;
    return e;
}

// A headless engine whose Input sees a 1000 x 500 screen.
struct InputRig {
    std::unique_ptr<engine::Engine> engine = testing_support::makeTestEngine();
    engine::Input& input = engine::Input::of(*engine);

    InputRig() { input.setScreenSize({1000, 500}); }
    void send(const SDL_Event& e) { input.handleEvent(e); }
    void frame() { engine->frame(1.0 / 60.0); }
};

} // namespace input_testing

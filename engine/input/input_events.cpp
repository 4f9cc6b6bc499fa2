/*
 * Applies one SDL event at a time to the InputState. takeEvent picks the handler by event type,
 * and settle calls it in order of arrival, so a press and a release in the same batch both leave
 * their mark. The left mouse button and real touches share the same finger functions, told apart
 * by device and id. Events with a button, axis or position out of range are logged and dropped
 * before they can index an array.
 */
#include "engine/core/engine.h"
#include "engine/input/internal/input_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Sticks rest a little off centre; below this they read as centred.
constexpr float StickDeadZone = 0.15f;
// A trigger counts as a button once pulled this far.
constexpr float TriggerPull = 0.5f;

constexpr std::size_t LeftTriggerButton = static_cast<std::size_t>(GamepadButton::LeftTrigger);
constexpr std::size_t RightTriggerButton = static_cast<std::size_t>(GamepadButton::RightTrigger);
// SDL's own button numbering matches ours up to the D-pad; its later extras are not used.
constexpr int MappedPadButtons = static_cast<int>(GamepadButton::DpadRight) + 1;

// Stretches what lies beyond the dead zone back to 0..1, so the value grows from 0 at its edge
// instead of jumping to 0.15. A raw 16384 is about 0.5 and gives (0.5 - 0.15) / 0.85, about 0.41.
// The clamp is for -32768, which would fall just below -1.
float stickValue(Sint16 raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    float size = std::fabs(v);
    if (size < StickDeadZone) return 0;
    return std::copysign((size - StickDeadZone) / (1 - StickDeadZone), v);
}

float triggerValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
}

// Skips ended touches, because a finger id can be used again in the frame it was lifted in; the
// newer touch is then the one found. The pointer holds only until touches changes.
InputState::Touch* findTouch(InputState& s, SDL_TouchID device, std::int64_t id) {
    for (InputState::Touch& t : s.touches)
        if (t.device == device && t.finger.id == id && t.finger.phase != FingerPhase::Ended) return &t;
    return nullptr;
}

void fingerDown(InputState& s, SDL_TouchID device, std::int64_t id, Vec2 at) {
    // A second press with the same id ends the old touch, so at most one touch per device and id
    // is live.
    if (InputState::Touch* t = findTouch(s, device, id))
        t->finger.phase = FingerPhase::Ended; // lost its lift
    Finger f;
    f.id = id;
    f.position = at;
    f.start = at;
    f.phase = FingerPhase::Began;
    f.beganThisFrame = true;
    s.touches.push_back({device, f});
}

void fingerMoved(InputState& s, SDL_TouchID device, std::int64_t id, Vec2 to) {
    InputState::Touch* t = findTouch(s, device, id);
    if (!t) return; // it went down before we listened
    // Adds up over the frame: moves from x 10 to 14 and then to 13 leave a motion of 3.
    t->finger.motion += to - t->finger.position;
    t->finger.position = to;
    // A finger that went down this frame stays Began even if it has moved.
    if (t->finger.phase == FingerPhase::Stationary) t->finger.phase = FingerPhase::Moved;
}

void fingerUp(InputState& s, SDL_TouchID device, std::int64_t id, Vec2 at) {
    // The lift may come at a new place, so the last stretch is counted while the touch can still
    // be found.
    fingerMoved(s, device, id, at);
    if (InputState::Touch* t = findTouch(s, device, id)) t->finger.phase = FingerPhase::Ended;
}

bool mouseIsFinger(const InputState& s, bool mouseActsAsFinger) {
    return mouseActsAsFinger && !s.cursorLocked;
}

void takeMouseButton(InputState& s, const SDL_MouseButtonEvent& b, bool down, bool mouseActsAsFinger) {
    if (b.button < 1 || b.button > MouseButtonCount) {
        s.engine.log().fail("input: ignored an event of mouse button {}", b.button);
        return;
    }
    Vec2 at = Vec2(static_cast<float>(b.x), static_cast<float>(b.y)) * s.pointScale;
    s.mousePosition = at;
    // SDL counts mouse buttons from 1, the array from 0.
    s.mouseButtons[b.button - 1u].set(down, s.now());
    if (b.button != SDL_BUTTON_LEFT) return;
    // Going down asks whether the mouse acts as a finger, going up does not. If the cursor is
    // locked while the button is held, the finger still ends.
    if (down && mouseIsFinger(s, mouseActsAsFinger))
        fingerDown(s, SDL_MOUSE_TOUCHID, Finger::MouseId, at);
    else if (!down)
        fingerUp(s, SDL_MOUSE_TOUCHID, Finger::MouseId, at);
}

void takeTouch(InputState& s, const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return; // the mouse is made a finger by us, not twice
    // Checked before the clamp, which would let NaN through.
    if (!std::isfinite(f.x) || !std::isfinite(f.y)) {
        s.engine.log().fail("input: ignored a touch event with no position");
        return;
    }
    Vec2 at = Vec2(std::clamp(f.x, 0.0f, 1.0f), std::clamp(f.y, 0.0f, 1.0f)) * s.screen;
    if (f.type == SDL_FINGERDOWN)
        fingerDown(s, f.touchId, f.fingerId, at);
    else if (f.type == SDL_FINGERMOTION)
        fingerMoved(s, f.touchId, f.fingerId, at);
    else
        fingerUp(s, f.touchId, f.fingerId, at);
}

// The added event carries a device index, while the removal, axis and button events carry an
// instance id. The pad is therefore stored under the id asked from the opened controller.
void padAdded(InputState& s, int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        s.pad(deviceIndex); // without the subsystem (tests) the index stands for the pad
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        s.engine.log().fail("input: gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    InputState::Pad& pad = s.pad(id);
    // SDL counts how often a controller is opened, so the handle from an earlier opening is given
    // back. The new one is already open, which keeps the device in use throughout.
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad.controller = controller;
}

// Marks the pad as gone but leaves its entry for settle to erase next frame, so gamepadReleased
// can still see the buttons let go here. The handle is cleared so that the destructor does not
// close it a second time.
void padRemoved(InputState& s, SDL_JoystickID id) {
    for (InputState::Pad& p : s.pads) {
        if (p.id != id || !p.connected) continue;
        for (FrameEdges& b : p.buttons)
            b.release(s.now());
        p.axes.fill(0);
        if (p.controller) SDL_GameControllerClose(p.controller);
        p.controller = nullptr;
        p.connected = false;
    }
}

void padAxis(InputState& s, const SDL_ControllerAxisEvent& a) {
    if (a.axis >= GamepadAxisCount) {
        s.engine.log().fail("input: ignored an event of gamepad axis {}", a.axis);
        return;
    }
    InputState::Pad& pad = s.pad(a.which);
    bool trigger = a.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    float v = trigger ? triggerValue(a.value) : stickValue(a.value);
    pad.axes[a.axis] = v;
    if (trigger) {
        std::size_t button =
            a.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? LeftTriggerButton : RightTriggerButton;
        // Runs for every trigger event, but FrameEdges stamps a frame only when the state changes.
        // A raw 16384 is just past half and presses, 16383 does not.
        pad.buttons[button].set(v >= TriggerPull, s.now());
    }
}

void padButton(InputState& s, const SDL_ControllerButtonEvent& b, bool down) {
    if (b.button >= SDL_CONTROLLER_BUTTON_MAX) {
        s.engine.log().fail("input: ignored an event of gamepad button {}", b.button);
        return;
    }
    // Buttons SDL knows but we don't map are dropped without a log line, unlike the numbers
    // refused above.
    if (b.button >= MappedPadButtons) return;
    s.pad(b.which).buttons[b.button].set(down, s.now());
}

} // namespace

void takeEvent(InputState& s, const SDL_Event& e, bool mouseActsAsFinger) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        s.keys[e.key.keysym.sym].set(e.type == SDL_KEYDOWN, s.now());
        break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // a touch posing as the mouse
        Vec2 at = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * s.pointScale;
        s.mousePosition = at;
        // Added up, as several motion events can arrive in one frame.
        s.mouseMotion +=
            Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * s.pointScale;
        // Does nothing unless the left button has put the mouse finger down.
        fingerMoved(s, SDL_MOUSE_TOUCHID, Finger::MouseId, at);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        takeMouseButton(s, e.button, e.type == SDL_MOUSEBUTTONDOWN, mouseActsAsFinger);
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Whole notches come in y; trackpads add the fraction in preciseY.
        float turned = e.wheel.preciseY;
        if (turned == 0 || !std::isfinite(turned)) turned = static_cast<float>(e.wheel.y);
        // A flipped wheel reports the opposite sign, so it is turned back to keep positive meaning
        // away from the player.
        s.scroll += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turned : turned;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        takeTouch(s, e.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        padAdded(s, e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(s, e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(s, e.caxis);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(s, e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break; // window and system events are the window's business
    }
}

} // namespace engine

/*
 * Collects system events in a queue and turns them into state that holds for a frame. handleEvent
 * only queues; pollInput opens the frame, and from then until render closes it, settle hands the
 * queued events to takeEvent. Most queries call settle first, so an event that arrives in
 * mid-frame shows in the next query. Presses and releases are stamped with the frame number, which
 * is why nothing has to clear them.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"
#include "engine/input/internal/input_state.h"
#include "engine/input/key_names.h"
#include "engine/platform/window.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int64_t InputState::now() const {
    return engine.time().frameCount();
}

// emplace reports true only when the name was not in the set yet, so a query repeated each frame
// logs once.
bool InputState::reportOnce(std::string_view name) {
    return reportedNames.emplace(name).second;
}

// Finds a connected pad or adds an entry for the id. An unplugged pad is passed over, so a pad
// that returns under the same id in that frame gets a fresh entry. Don't keep the reference:
// adding or erasing pads can move the entries.
InputState::Pad& InputState::pad(SDL_JoystickID id) {
    for (Pad& p : pads)
        if (p.id == id && p.connected) return p;
    pads.push_back(Pad{.id = id});
    return pads.back();
}

Input& Input::of(Engine& engine) {
    return engine.moduleOrAdd<Input>();
}

Input::Input(Engine& engine) : state_(std::make_unique<InputState>(engine)) {
    state_->touch = std::make_unique<TouchControls>(engine, *this);
#ifdef __ANDROID__
    mouseActsAsFinger = false; // touches already come as fingers
#endif
    connectWindow();
}

// The controllers are closed before their subsystem stops. SDL itself is shut down here only if no
// other subsystem is still running.
Input::~Input() {
    for (InputState::Pad& p : state_->pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
    if (!state_->controllersStarted) return;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit(); // the window may have gone first
}

// Called from the constructor and again each frame, because the Window may be added later. Once a
// window is found the rest runs a single time, so a failed gamepad start is not tried again.
void Input::connectWindow() {
    InputState& s = *state_;
    if (s.window || !(s.window = s.engine.module<Window>())) return;
    s.windowEvents = s.window->events.listen([this](const SDL_Event& e) { handleEvent(e); });
    // Pads already plugged in announce themselves once the subsystem runs.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        s.controllersStarted = true;
    else
        s.engine.log().fail("input: gamepads are unavailable: {}", SDL_GetError());
}

// ---- the frame ----

void Input::pollInput() {
    connectWindow();
    InputState& s = *state_;
    if (s.window) {
        s.screen = Vec2(static_cast<float>(s.window->width()), static_cast<float>(s.window->height()));
        int w = 0, h = 0;
        SDL_GetWindowSize(s.window->sdlWindow(), &w, &h);
        // Mouse events come in window points, while Input speaks in pixels. A 1280 x 720 window
        // with a 2560 x 1440 drawable gives a scale of 2, so point (100, 50) is pixel (200, 100).
        // A window size of zero keeps the last scale.
        if (w > 0 && h > 0) s.pointScale = s.screen / Vec2(static_cast<float>(w), static_cast<float>(h));
    }
    // Must come before settle, which does nothing while the frame is closed.
    s.open = true;
    settle();
}

void Input::lateFrame() {
    // The fingers must be up to date before the touch controls read them.
    settle();
    state_->touch->update();
}

void Input::render() {
    state_->open = false;
}

void Input::handleEvent(const SDL_Event& event) {
    state_->queue.push_back(event);
}

namespace {
// The device of program fingers: a screen's own device ids are small numbers or the mouse's.
constexpr SDL_TouchID ProgramTouch = 0x50524f47;

// Divides by the screen size because SDL's finger events carry 0..1 positions: pixel 640 of 1280
// becomes 0.5, and takeTouch multiplies it back. A screen side of zero gives 0 instead of a
// division by zero.
SDL_Event programFinger(Uint32 type, std::int64_t id, Vec2 pixels, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = ProgramTouch;
    e.tfinger.fingerId = id;
    e.tfinger.x = screen.x > 0 ? pixels.x / screen.x : 0;
    e.tfinger.y = screen.y > 0 ? pixels.y / screen.y : 0;
    return e;
}
} // namespace

void Input::touchDown(std::int64_t finger, Vec2 pixels) {
    handleEvent(programFinger(SDL_FINGERDOWN, finger, pixels, state_->screen));
}

void Input::touchMove(std::int64_t finger, Vec2 pixels) {
    handleEvent(programFinger(SDL_FINGERMOTION, finger, pixels, state_->screen));
}

void Input::touchUp(std::int64_t finger, Vec2 pixels) {
    handleEvent(programFinger(SDL_FINGERUP, finger, pixels, state_->screen));
}

// The first call in a new frame resets the per-frame values and then takes the queue; later calls
// only add what has arrived since. It is const so that queries can call it, and changes the state
// behind the pointer.
void Input::settle() const {
    InputState& s = *state_;
    if (!s.open) return;
    const std::int64_t now = s.now();
    if (s.frame != now) {
        s.frame = now;
        s.mouseMotion = Vec2(0);
        s.scroll = 0;
        // A pad unplugged last frame has told of its released buttons.
        std::erase_if(s.pads, [](const InputState::Pad& p) { return !p.connected; });
        // Lifted fingers stay listed for the rest of their frame and go at the start of the next.
        std::erase_if(s.touches,
                      [](const InputState::Touch& t) { return t.finger.phase == FingerPhase::Ended; });
        // Must run before the new events are taken, or it would wipe out their motion and phases.
        for (InputState::Touch& t : s.touches) {
            t.finger.motion = Vec2(0);
            t.finger.phase = FingerPhase::Stationary;
            t.finger.beganThisFrame = false;
        }
    } else if (s.queue.empty()) {
        return;
    }

    // Taking an event may log, and the log may be watched: work on the queue taken aside.
    std::vector<SDL_Event> events;
    // A query made by a log listener comes back into settle, finds this frame begun and the queue
    // empty, and returns. Events queued meanwhile wait for the next call.
    events.swap(s.queue);
    for (const SDL_Event& e : events)
        takeEvent(s, e, mouseActsAsFinger);

    s.fingers.clear();
    for (const InputState::Touch& t : s.touches)
        s.fingers.push_back(t.finger);
}

// ---- queries ----

namespace {

// Stands in for a key or button with no record: not held, and its frames are Never, which no frame
// number equals.
const FrameEdges Untouched;

} // namespace

const FrameEdges& InputState::key(std::string_view name) {
    std::int32_t code = keyCodeOf(name);
    if (!code) {
        if (reportOnce(name)) engine.log().fail("input: no key is named '{}'", name);
        return Untouched;
    }
    // Uses find rather than [], so asking about a key does not add an entry for it.
    auto found = keys.find(code);
    return found == keys.end() ? Untouched : found->second;
}

const FrameEdges& InputState::mouse(MouseButton button) const {
    int i = static_cast<int>(button);
    return i >= 0 && i < MouseButtonCount ? mouseButtons[static_cast<std::size_t>(i)] : Untouched;
}

// A key that goes down and up within one frame reads as pressed and released in that frame, but
// not as held.
bool Input::keyPressed(std::string_view key) const {
    settle();
    return state_->key(key).pressedIn(state_->now());
}
bool Input::keyHeld(std::string_view key) const {
    settle();
    return state_->key(key).held;
}
bool Input::keyReleased(std::string_view key) const {
    settle();
    return state_->key(key).releasedIn(state_->now());
}

Vec2 Input::mousePosition() const {
    settle();
    return state_->mousePosition;
}
Vec2 Input::mouseMotion() const {
    settle();
    return state_->mouseMotion;
}
float Input::scrollWheel() const {
    settle();
    return state_->scroll;
}
bool Input::mousePressed(MouseButton button) const {
    settle();
    return state_->mouse(button).pressedIn(state_->now());
}
bool Input::mouseHeld(MouseButton button) const {
    settle();
    return state_->mouse(button).held;
}
bool Input::mouseReleased(MouseButton button) const {
    settle();
    return state_->mouse(button).releasedIn(state_->now());
}

void Input::setCursorLocked(bool locked) {
    // Remembered without a window too, since cursorHidden and the mouse's role as a finger depend
    // on it.
    state_->cursorLocked = locked;
    // Relative mode needs the video system, which only a window brings.
    if (state_->window && SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
        state_->engine.log().fail("input: the cursor cannot be locked: {}", SDL_GetError());
}
bool Input::cursorLocked() const {
    return state_->cursorLocked;
}

void Input::setCursorHidden(bool hidden) {
    state_->cursorHidden = hidden;
    if (state_->window) SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}
bool Input::cursorHidden() const {
    return state_->cursorHidden || state_->cursorLocked;
}

const std::vector<Finger>& Input::fingers() const {
    settle();
    return state_->fingers;
}

TouchControls& Input::touchControls() const {
    return *state_->touch;
}

bool Input::rumble(float strength, int milliseconds) {
    // Scales 0..1 to SDL's 16-bit range: 0.5 becomes 32767, and a strength of 3 counts as 1.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    bool shook = false;
    // The |= has no short cut, so every pad is shaken even after one has succeeded. The check on
    // milliseconds keeps a negative time from turning into a huge unsigned one.
    for (const InputState::Pad& p : state_->pads)
        if (p.connected && p.controller && milliseconds > 0)
            shook |=
                SDL_GameControllerRumble(p.controller, level, level, static_cast<Uint32>(milliseconds)) == 0;
    return shook;
}

int Input::gamepadCount() const {
    settle();
    return static_cast<int>(std::count_if(state_->pads.begin(), state_->pads.end(),
                                          [](const InputState::Pad& p) { return p.connected; }));
}

float Input::gamepadAxis(GamepadAxis axis) const {
    settle();
    int i = static_cast<int>(axis);
    if (i < 0 || i >= GamepadAxisCount) return 0;
    // The pad pushed furthest wins, so a resting second pad does not mask the one in use.
    float best = 0;
    // Compares sizes but keeps the sign: of 0.3 and -0.8 the result is -0.8.
    for (const InputState::Pad& p : state_->pads) {
        float v = p.axes[static_cast<std::size_t>(i)];
        if (p.connected && std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool Input::gamepadPressed(GamepadButton button) const {
    settle();
    return state_->anyPad(button, [now = state_->now()](const FrameEdges& b) { return b.pressedIn(now); });
}
bool Input::gamepadHeld(GamepadButton button) const {
    settle();
    return state_->anyPad(button, [](const FrameEdges& b) { return b.held; });
}
bool Input::gamepadReleased(GamepadButton button) const {
    settle();
    // A pad unplugged this frame releases its buttons, so disconnected pads are asked too.
    return state_->anyPad(
        button, [now = state_->now()](const FrameEdges& b) { return b.releasedIn(now); }, true);
}

Vec2 Input::screenSize() const {
    return state_->screen;
}

void Input::setScreenSize(Vec2 pixels) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(pixels.x > 0 && pixels.y > 0)) {
        state_->engine.log().fail("input: ignored a screen size of {} x {}", pixels.x, pixels.y);
        return;
    }
    state_->screen = pixels;
}

} // namespace engine

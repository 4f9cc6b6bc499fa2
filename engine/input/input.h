#pragma once
// Keyboard, mouse, touch and gamepads as the frame sees them. Input takes the system's events
// (from the Window when there is one, or from a test through handleEvent) and answers queries
// that hold for the whole frame, physics steps included: a key pressed in a frame reads as pressed
// from that frame's first physics step to its overlay, and as held after.
//
// Events handled between two frames count for the next one. Headless runs have no window: Input
// is then idle unless a test feeds it.
//
//     Input& in = Input::of(engine);
//     if (in.keyPressed("space")) jump();
//     float turn = in.axis("Mouse X");
//     if (in.buttonHeld("Fire1")) shoot();

#include "engine/core/engine_module.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

class Engine;
class TouchControls;
struct InputState;

enum class MouseButton : int { None = -1, Left, Middle, Right, Back, Forward };
ENUM_NAMES(MouseButton, None, Left, Middle, Right, Back, Forward);

// The standard pad layout; the triggers count as buttons once pulled past half way.
enum class GamepadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
};
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class FingerPhase { Began, Moved, Stationary, Ended };

// One finger on the screen in this frame.
struct Finger {
    static constexpr std::int64_t MouseId = -1; // the mouse, acting as a finger

    std::int64_t id = 0; // stable while the finger is down
    Vec2 position{};     // pixels, origin top-left
    Vec2 start{};        // pixels, where it went down
    Vec2 motion{};       // pixels moved this frame
    FingerPhase phase = FingerPhase::Began;
    bool beganThisFrame = false; // also true for a tap that went down and up within one frame
};

class Input : public EngineModule {
public:
    // The engine's Input, added on first use. Call it first outside the modules' own hooks (the
    // app and the overlay do so at start), as adding a module mid-hook would disturb the frame.
    static Input& of(Engine& engine);

    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Takes one system event. Malformed or unknown events are logged or ignored, never fatal.
    void handleEvent(const SDL_Event& event);

    // ---- keyboard, by our key names: "a".."z", "0".."9", "space", "return", "escape", "tab",
    // "backspace", "up", "down", "left", "right", "left shift", "right shift", "left ctrl",
    // "right ctrl", "left alt", "right alt", "f1".."f12" and the rest in key_names.cpp ----
    bool keyPressed(std::string_view key) const;  // went down this frame
    bool keyHeld(std::string_view key) const;     // is down
    bool keyReleased(std::string_view key) const; // went up this frame

    // ---- mouse ----
    Vec2 mousePosition() const; // pixels, origin top-left
    Vec2 mouseMotion() const;   // pixels moved this frame, y grows downward
    float scrollWheel() const;  // notches turned this frame, positive away from the player
    bool mousePressed(MouseButton button) const;
    bool mouseHeld(MouseButton button) const;
    bool mouseReleased(MouseButton button) const;

    // A locked cursor is hidden, stays in place and still reports motion (for looking around).
    void setCursorLocked(bool locked);
    bool cursorLocked() const;
    void setCursorHidden(bool hidden);
    bool cursorHidden() const;

    // ---- touch ----
    // Fingers down this frame, and those lifted this frame (phase Ended). While mouseActsAsFinger
    // and the cursor is not locked, the left mouse button held down is one more finger (MouseId).
    const std::vector<Finger>& fingers() const;
    bool mouseActsAsFinger = true;

    // On-screen buttons and touchpads, driven by these fingers, keys and the mouse.
    TouchControls& touchControls() const;

    // A finger put on the screen by a program rather than a hand (a bot playing the game): taken
    // by the same path as the system's touch events, for the next frame. Pixels, origin top-left;
    // its ids are its own, apart from the screen's.
    void touchDown(std::int64_t finger, Vec2 pixels);
    void touchMove(std::int64_t finger, Vec2 pixels);
    void touchUp(std::int64_t finger, Vec2 pixels);

    // ---- gamepads, through the system's controller mappings; every connected pad counts ----
    int gamepadCount() const;
    float gamepadAxis(GamepadAxis axis) const; // sticks -1..1 (y grows downward), triggers 0..1
    bool gamepadPressed(GamepadButton button) const;
    bool gamepadHeld(GamepadButton button) const;
    bool gamepadReleased(GamepadButton button) const;
    // Shakes every connected pad that can (strength 0..1); false when none could.
    bool rumble(float strength, int milliseconds);

    // ---- named axes and buttons ----
    //   "Horizontal"        a/d, left/right, left stick            -1..1, right positive
    //   "Vertical"          s/w, down/up, left stick               -1..1, up positive
    //   "Mouse X"           mouse motion, right stick              a tenth of a unit per pixel
    //   "Mouse Y"           mouse motion, right stick              up positive
    //   "Mouse ScrollWheel" scroll wheel                           notches
    //   "Fire1"             left mouse, right trigger
    //   "Fire2"             right mouse, left trigger
    //   "Jump"              space, gamepad A
    //   "Cancel"            escape, the phone's back button ("back"), gamepad B
    // An unknown name reads as 0 or false, with one log line.
    float axis(std::string_view name) const;
    bool buttonPressed(std::string_view name) const;  // one of its inputs went down this frame
    bool buttonHeld(std::string_view name) const;     // one of its inputs is down
    bool buttonReleased(std::string_view name) const; // one went up this frame and none is down

    // ---- screen ----
    Vec2 screenSize() const;         // pixels: the window's drawable size, else setScreenSize's
    void setScreenSize(Vec2 pixels); // for runs without a window; 1280 x 720 until set

    void pollInput() override; // opens the frame's input
    void lateFrame() override; // takes in events that came after the first query
    void render() override;    // closes the frame: later events wait for the next one

private:
    std::unique_ptr<InputState> state_;

    void connectWindow(); // listens to the Window's events once there is one
    void settle() const;  // takes queued events in as this frame's, once the frame is open
};

} // namespace engine

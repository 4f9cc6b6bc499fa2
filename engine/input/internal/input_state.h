#pragma once
// Input's run-time state, shared by its frame bookkeeping (input.cpp), its event handling
// (input_events.cpp) and its named axes and buttons (named_controls.cpp).

#include "engine/core/event.h"
#include "engine/input/frame_edges.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Window;

constexpr int MouseButtonCount = 5;
constexpr int GamepadButtonCount = 17;
constexpr int GamepadAxisCount = 6;

struct InputState {
    explicit InputState(Engine& e) : engine(e) {}

    Engine& engine;
    Window* window = nullptr;
    Subscription windowEvents;
    bool controllersStarted = false; // we started SDL's game-controller subsystem

    std::vector<SDL_Event> queue;           // handled but not yet taken into a frame
    bool open = false;                      // between this frame's pollInput and its render
    std::int64_t frame = FrameEdges::Never; // the frame the state below describes

    std::unordered_map<std::int32_t, FrameEdges> keys; // by SDL key code

    std::array<FrameEdges, MouseButtonCount> mouseButtons;
    Vec2 mousePosition{};
    Vec2 mouseMotion{}; // this frame
    float scroll = 0;   // this frame
    bool cursorLocked = false;
    bool cursorHidden = false;

    struct Touch {
        SDL_TouchID device; // finger ids are only unique within one touch device
        Finger finger;
    };
    std::vector<Touch> touches;
    std::vector<Finger> fingers; // the public view of touches

    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller = nullptr; // null for pads we only heard of
        bool connected = true;
        std::array<float, GamepadAxisCount> axes{};
        std::array<FrameEdges, GamepadButtonCount> buttons;
    };
    std::vector<Pad> pads;

    Vec2 screen{1280, 720};
    Vec2 pointScale{1, 1}; // drawable pixels per window point (high-density screens)
    std::unique_ptr<TouchControls> touch;
    std::set<std::string, std::less<>> reportedNames; // unknown names already logged

    std::int64_t now() const;
    bool reportOnce(std::string_view name); // true the first time a name is reported
    Pad& pad(SDL_JoystickID id);            // a connected pad, added when first heard of

    // Edges of a key by our name (unknown names are logged once), of a mouse button, and whether
    // any pad's button passes a test.
    const FrameEdges& key(std::string_view name);
    const FrameEdges& mouse(MouseButton button) const;
    template <class Test>
    bool anyPad(GamepadButton button, Test test, bool includeUnplugged = false) const {
        int i = static_cast<int>(button);
        if (i < 0 || i >= GamepadButtonCount) return false;
        for (const Pad& p : pads)
            if ((p.connected || includeUnplugged) && test(p.buttons[static_cast<std::size_t>(i)]))
                return true;
        return false;
    }
};

// Takes one event into the state as part of its current frame.
void takeEvent(InputState& state, const SDL_Event& event, bool mouseActsAsFinger);

} // namespace engine

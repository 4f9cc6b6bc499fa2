// The named axes and buttons: one table row per name, read by Input's axis and button queries.

#include "engine/core/engine.h"
#include "engine/input/internal/input_state.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Mouse axes give a tenth of a unit per pixel, so a brisk flick is a few units.
constexpr float MouseAxisPerPixel = 0.1f;
// A stick held fully over turns like the mouse moving this many pixels a second.
constexpr float StickLookPixelsPerSecond = 600.0f;

enum class MouseSource { None, MotionX, MotionY, Wheel };
enum class StickUse { None, Position, Rate }; // a -1..1 value, or a speed to integrate over the frame

struct AxisBinding {
    std::string_view name;
    std::array<std::string_view, 2> negativeKeys;
    std::array<std::string_view, 2> positiveKeys;
    MouseSource mouse;
    GamepadAxis stick;
    StickUse stickUse;
    float stickSign; // stick y grows downward, our vertical axes grow upward
};

constexpr std::array<AxisBinding, 5> Axes{{
    {"Horizontal",
     {"a", "left"},
     {"d", "right"},
     MouseSource::None,
     GamepadAxis::LeftX,
     StickUse::Position,
     1},
    {"Vertical", {"s", "down"}, {"w", "up"}, MouseSource::None, GamepadAxis::LeftY, StickUse::Position, -1},
    {"Mouse X", {}, {}, MouseSource::MotionX, GamepadAxis::RightX, StickUse::Rate, 1},
    {"Mouse Y", {}, {}, MouseSource::MotionY, GamepadAxis::RightY, StickUse::Rate, -1},
    {"Mouse ScrollWheel", {}, {}, MouseSource::Wheel, GamepadAxis::LeftX, StickUse::None, 0},
}};

struct ButtonBinding {
    std::string_view name;
    std::array<std::string_view, 2> keys; // empty for none
    MouseButton mouse;
    GamepadButton pad;
};

constexpr std::array<ButtonBinding, 4> Buttons{{
    {"Fire1", {}, MouseButton::Left, GamepadButton::RightTrigger},
    {"Fire2", {}, MouseButton::Right, GamepadButton::LeftTrigger},
    {"Jump", {"space"}, MouseButton::None, GamepadButton::A},
    {"Cancel", {"escape", "back"}, MouseButton::None, GamepadButton::B},
}};

// Whether any of the binding's keys reads true for the key query.
template <class Query>
bool anyKey(const ButtonBinding& b, Query query) {
    for (std::string_view k : b.keys)
        if (!k.empty() && query(k)) return true;
    return false;
}

template <class Table>
const typename Table::value_type* findBinding(const Table& table, InputState& s, std::string_view name) {
    for (const auto& b : table)
        if (b.name == name) return &b;
    if (s.reportOnce(name)) s.engine.log().fail("input: no axis or button is named '{}'", name);
    return nullptr;
}

} // namespace

float Input::axis(std::string_view name) const {
    const AxisBinding* b = findBinding(Axes, *state_, name);
    if (!b) return 0;
    float keys = 0;
    for (std::string_view k : b->positiveKeys)
        if (!k.empty() && keyHeld(k)) keys = 1;
    for (std::string_view k : b->negativeKeys)
        if (!k.empty() && keyHeld(k)) keys -= 1;

    const Vec2 motion = mouseMotion();
    float mouse = 0;
    if (b->mouse == MouseSource::MotionX) mouse = motion.x * MouseAxisPerPixel;
    if (b->mouse == MouseSource::MotionY) mouse = -motion.y * MouseAxisPerPixel;
    if (b->mouse == MouseSource::Wheel) mouse = scrollWheel();

    float stick = b->stickSign * gamepadAxis(b->stick);
    if (b->stickUse == StickUse::Position) return std::clamp(keys + stick, -1.0f, 1.0f);
    if (b->stickUse == StickUse::Rate)
        mouse += stick * StickLookPixelsPerSecond * MouseAxisPerPixel * state_->engine.time().unscaledDelta();
    return keys + mouse;
}

bool Input::buttonPressed(std::string_view name) const {
    const ButtonBinding* b = findBinding(Buttons, *state_, name);
    if (!b) return false;
    return anyKey(*b, [this](std::string_view k) { return keyPressed(k); }) || mousePressed(b->mouse) ||
           gamepadPressed(b->pad);
}

bool Input::buttonHeld(std::string_view name) const {
    const ButtonBinding* b = findBinding(Buttons, *state_, name);
    if (!b) return false;
    return anyKey(*b, [this](std::string_view k) { return keyHeld(k); }) || mouseHeld(b->mouse) ||
           gamepadHeld(b->pad);
}

bool Input::buttonReleased(std::string_view name) const {
    const ButtonBinding* b = findBinding(Buttons, *state_, name);
    if (!b) return false;
    bool released = anyKey(*b, [this](std::string_view k) { return keyReleased(k); }) ||
                    mouseReleased(b->mouse) || gamepadReleased(b->pad);
    return released && !buttonHeld(name);
}

} // namespace engine

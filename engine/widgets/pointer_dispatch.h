#pragma once
// Turns the frame's fingers, mouse and wheel into pointer events on widgets (pointer_target.h).
// Each finger is its own pointer from the frame it goes down to the frame it lifts; the mouse is
// one pointer that also hovers while no button is held.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/widgets/pointer_target.h"

#include <cstdint>
#include <map>

namespace engine {

class Input;
class Widgets;

class PointerDispatch {
public:
    static constexpr float DragThreshold = 8; // pixels a press moves before it drags something else

    explicit PointerDispatch(Widgets& widgets) : widgets_(widgets) {}

    // One frame's events; the layout must be current.
    void dispatch(const Input& input);

private:
    struct Pointer {
        Ref<PointerTarget> hover, press, drag;
        Vec2 pressPosition{0, 0};
        Vec2 last{0, 0};
        bool down = false;
        bool dragging = false;
        bool seen = false; // touched this frame
    };
    enum class Phase { Hover, Down, Move, Up };

    void update(std::int64_t id, Vec2 position, bool began, bool ended, bool held);
    void setHover(Pointer& p, PointerTarget* target, const PointerEvent& e);
    // The target the pointer lands on: null where nothing is, or where a group says no.
    PointerTarget* targetAt(Vec2 pixels, bool (*wants)(const PointerTarget&)) const;

    Widgets& widgets_;
    std::map<std::int64_t, Pointer> pointers_;
    bool mouseSeen_ = false; // a real mouse moved: it hovers from then on
};

} // namespace engine
